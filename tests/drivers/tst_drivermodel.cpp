// The driver editor: its texts and owner rule, choice lists and initial state,
// the sub-record tables with their column sets and binding, the field and tab
// settings, the driver-group loader, and the hours-of-service log against the
// stand-in over 127.0.0.1.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "editmodelwaits.h"
#include "gui/models/comments/drivercommentslistmodel.h"
#include "gui/models/drivers/driverchargemodel.h"
#include "gui/models/drivers/driverinventorymodel.h"
#include "gui/models/drivers/driverptomodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "core/datetime/datehelper.h"
#include "gui/models/drivers/drivermodel.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/edit/edittabsmodel.h"
#include "gui/models/files/fileslisthttpmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/multicomboboxmodel.h"
#include "gui/models/providers/eldlog.h"
#include "gui/models/providers/eldlogmodel.h"
#include "gui/models/settlements/driversettlementslistmodel.h"
#include "gui/tools/quickbooks/iqbprocessor.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/tablefiltercolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

// Qt Test runs the private slots in declaration order, calling a slot once per row of its "_data"
// partner where there is one. The folder and the server live for the whole class. init() clears
// what one row could leave behind for the next, while the tests build their own models and, where
// they need the client's session, a ClientSession on the stack. A new test must be declared here
// as a slot, or it is not run.
class TestDriverModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared after the home, so it is destroyed first: members go in reverse order, and the
    // server stops before the temporary home is taken away.
    std::unique_ptr<StandInServer> server;

private slots:
    void initTestCase();
    void init();
    void texts_data();
    void texts();
    void hasOwner_data();
    void hasOwner();
    void choiceLists_data();
    void choiceLists();
    void multiSelectionTexts();
    void initialState();
    void equalWritesAreSilent_data();
    void equalWritesAreSilent();
    void ownSetters();
    void emptiedAmountsAreZero_data();
    void emptiedAmountsAreZero();
    void deductionLists_data();
    void deductionLists();
    void tables_data();
    void tables();
    void layoutKeyHoldsTheTitles();
    void binding();
    void badIdsLeaveTablesUnbound_data();
    void badIdsLeaveTablesUnbound();
    void fieldsAndTabs();
    void settlementGroup();
    void groupsLoadOnce();
    void groupsFailureIsForgotten();
    void timeTexts_data();
    void timeTexts();
    void hosStatus_data();
    void hosStatus();
    void truckZeroKeepsTheLog();
    void hosFailureRemovesTheLog();
    void olderReplyIsDropped();
    void credentials();
    void chargeTypes_data();
    void chargeTypes();
    void chargeSubtypes();
    void chargePageRight_data();
    void chargePageRight();
    void chargeReadOnlyDecision_data();
    void chargeReadOnlyDecision();
    void chargeLoad();
    void chargeGroupsRetried();
    void chargeBody_data();
    void chargeBody();
    void chargeSplit();
    void subEditors_data();
    void subEditors();
    void subEditorNotFound_data();
    void subEditorNotFound();
    void subEditorWithoutDriver_data();
    void subEditorWithoutDriver();
};

namespace {

// Renders a choice list as "text=value" strings, so that one comparison checks texts, values and
// order together. A row with the text "Driver" and the value 1 becomes "Driver=1", and the blank
// first choice shows as " =0". An empty model gives an empty list.
QStringList comboRows(QAbstractItemModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        // Both roles pass through toString(), so a missing text or value leaves its side of the
        // equals sign empty instead of failing here.
        rows.append(index.data(ComboBoxListModel::TextRole).toString() + QLatin1Char('=')
                    + index.data(ComboBoxListModel::ValueRole).toString());
    }
    return rows;
}

// The values of a choice list, in order.
QList<uint> comboValues(QAbstractItemModel *model)
{
    QList<uint> values;
    // toUInt() turns a value that is no number into 0, the same number the blank choice carries.
    // Use comboRows() where the two must be told apart.
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, 0).data(ComboBoxListModel::ValueRole).toUInt());
    return values;
}

// Signs in a user of the given type holding the given rights (administrators hold all).
void grantRights(const QList<int> &rights, int userType = 1)
{
    // RightsChecker is a process-wide singleton, so a grant outlives the test that made it. init()
    // sets the administrator type again before the next row; the list of rights stays as it was
    // left. Tests that depend on a missing right must therefore call this, or set type and rights
    // themselves.
    RightsChecker::instance().setUserType(userType);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
}

// The counterpart of comboRows() for lists with check boxes. Their names lie under NameRole, not
// TextRole, so the two helpers cannot be swapped. A row without an id shows as "No id=" and a row
// without a name as "=5", which groupsFailureIsForgotten() relies on.
QStringList multiRows(MultiComboBoxModel *model)
{
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        rows.append(index.data(MultiComboBoxModel::NameRole).toString() + QLatin1Char('=')
                    + index.data(MultiComboBoxModel::ValueRole).toString());
    }
    return rows;
}

} // namespace

// Runs once, before the tests. QVERIFY2 leaves the function on failure, and Qt Test then runs none
// of the test functions, so a server that did not start is reported once with its own error text.
// The client is prepared last because it needs a running server.
void TestDriverModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

// Runs before each data row as well, not just before each test function. The server is shared, so
// a scripted reply that was not used up would answer a later row, and journal counts such as
// "exactly one request" would include older traffic. The administrator type undoes what
// grantRights() and hosStatus() set.
void TestDriverModel::init()
{
    server->clearScripts();
    server->clearJournal();
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
}

// The first column names the text function that texts() calls with the input. The rows fix three
// rules: letter codes match in either case, a value without a text gives an empty string, and 0
// gives a single space. "HN" is not read as two codes; it simply has no text.
void TestDriverModel::texts_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("text");
    QTest::newRow("endorsement lower case") << "endorsement" << QVariant("h") << "H - Hazardous Material";
    QTest::newRow("endorsement of two letters") << "endorsement" << QVariant("HN") << "";
    QTest::newRow("endorsement empty") << "endorsement" << QVariant("") << "";
    QTest::newRow("endorsement unknown") << "endorsement" << QVariant("Q") << "";
    QTest::newRow("restriction empty") << "restriction" << QVariant("") << "";
    QTest::newRow("restriction 3") << "restriction" << QVariant("3")
                                   << "3 - With \"M\" endorsement allows operation of a three-wheeled motorcycle";
    QTest::newRow("restriction as written") << "restriction" << QVariant("f") << "F - Duel Outside Mirror";
    QTest::newRow("restriction U") << "restriction" << QVariant("U") << "U - Hearing aide required";
    QTest::newRow("restriction X") << "restriction" << QVariant("x")
                                   << "X - Commercial Learner's Permit Only - No cargo in tank vehicle and tank must "
                                      "be purged. Restricts \"N\" endorsement";
    // One space, not an empty string: 0 is the blank choice, listed as " =0" in
    // choiceLists_data(). The empty string is kept for numbers that have no choice, such as 7
    // below.
    QTest::newRow("type 0") << "type" << QVariant(0) << " ";
    QTest::newRow("type 2") << "type" << QVariant(2) << "Owner-Operator";
    QTest::newRow("type 7") << "type" << QVariant(7) << "";
    QTest::newRow("pay method 0") << "payMethod" << QVariant(0) << " ";
    // Method 5 still has a name although the list of pay methods does not offer it, so a driver
    // already stored with it can be shown.
    QTest::newRow("pay method 5") << "payMethod" << QVariant(5) << "Movement Flat Rate";
    QTest::newRow("pay method 7") << "payMethod" << QVariant(7) << "";
    QTest::newRow("fuel discount 0") << "fuelDiscount" << QVariant(0) << " ";
    QTest::newRow("fuel discount 4") << "fuelDiscount" << QVariant(4) << "$ per gallon";
    QTest::newRow("fuel discount 7") << "fuelDiscount" << QVariant(7) << "";
    // A negative number must not be used as an index; like 7 it has no text.
    QTest::newRow("fuel discount -1") << "fuelDiscount" << QVariant(-1) << "";
}

// The input travels as a QVariant because the letter functions take text and the others a number;
// the branch decides which conversion is made. The last branch has no test of the name, so a new
// function needs its own branch before it, or its rows would be sent to the fuel discount texts.
void TestDriverModel::texts()
{
    QFETCH(QString, function);
    QFETCH(QVariant, input);
    QFETCH(QString, text);
    QString actual;
    if (function == u"endorsement")
        actual = DriverModel::endorsementText(input.toString());
    else if (function == u"restriction")
        actual = DriverModel::restrictionText(input.toString());
    else if (function == u"type")
        actual = driverTypeText(input.toInt());
    else if (function == u"payMethod")
        actual = DriverModel::payMethodName(input.toInt());
    else
        actual = DriverModel::fuelDiscountTypeText(input.toInt());
    QCOMPARE(actual, text);
}

// The map keys are flat and hold their dots: "driver.payToOwnerId" is one key, not a path through
// nested maps. An owner exists when either id is a positive number or either server flag is true,
// and a failing source does not hide a later one.
void TestDriverModel::hasOwner_data()
{
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<bool>("owner");
    QTest::newRow("nothing") << QVariantMap{} << false;
    QTest::newRow("own owner id") << QVariantMap{{"payToOwnerId", 12}} << true;
    // Ids may arrive as text. "12" counts like 12, while "abc" and -3 in the next rows count as no
    // owner.
    QTest::newRow("owner id as digits") << QVariantMap{{"payToOwnerId", "12"}} << true;
    QTest::newRow("owner id no number") << QVariantMap{{"payToOwnerId", "abc"}} << false;
    QTest::newRow("negative owner id") << QVariantMap{{"payToOwnerId", -3}} << false;
    // A 0 in the row's own id means "none here", so the search goes on and finds the driver's 7.
    QTest::newRow("the driver's owner id") << QVariantMap{{"payToOwnerId", 0}, {"driver.payToOwnerId", 7}} << true;
    QTest::newRow("server flag") << QVariantMap{{"extraData.hasOwner", true}} << true;
    // The flag can come in two shapes: as the flat key "extraData.hasOwner" in the row above, or
    // inside a map stored under "driver.extraData" as here.
    QTest::newRow("the driver's server flag")
        << QVariantMap{{"payToOwnerId", 0}, {"driver.extraData", QVariantMap{{"hasOwner", true}}}} << true;
    QTest::newRow("the driver's flag false") << QVariantMap{{"driver.extraData", QVariantMap{{"hasOwner", false}}}}
                                             << false;
}

void TestDriverModel::hasOwner()
{
    QFETCH(QVariantMap, row);
    QFETCH(bool, owner);
    QCOMPARE(driverHasOwner(row), owner);
}

// Each row names a property of the driver editor and the complete list it must hold in a model
// that has just been built. The order is part of the expectation and does not follow the values:
// the pay methods run 0, 1, 4, 2, 3, 6.
void TestDriverModel::choiceLists_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("types") << QByteArray("typeModel")
                           << QStringList{" =0", "Company Driver=1", "Owner-Operator=2", "Lease-Purchase=3"};
    // Value 5 is left out on purpose of this expectation, although payMethodName(5) still has a
    // text. Adding it to the list would offer it for new choices and fail this row.
    QTest::newRow("pay methods, no movement flat rate")
        << QByteArray("payMethodModel")
        << QStringList{" =0", "Total Miles=1", "Loaded Miles=4", "Percent=2", "Flat Salary=3", "Guaranteed Miles=6"};
    QTest::newRow("fuel discounts") << QByteArray("fuelDiscountTypesModel")
                                    << QStringList{" =0", "None=1", "% of Total Transaction=2", "% of Fuel Discount=3",
                                                   "$ per gallon=4"};
    // Two choices, because a new editor has no owner. deductionLists() shows the third, "Owner=2",
    // appearing once an owner id is set.
    QTest::newRow("fuel card deductions") << QByteArray("deductFuelCardModel")
                                          << QStringList{"Non-deductible=0", "Driver=1"};
    QTest::newRow("toll deductions") << QByteArray("deductTollModel") << QStringList{"Non-deductible=0", "Driver=1"};
    QTest::newRow("main groups start empty") << QByteArray("mainGroupModel") << QStringList{};
    QTest::newRow("stop fee types") << QByteArray("stopFeeTypeModel")
                                    << QStringList{"Pickup=1", "Delivery=2", "LTL Pickup=6", "LTL Delivery=7",
                                                   "Split Drop=4", "Split Pickup=3", "Stop=9"};
    QTest::newRow("classifications") << QByteArray("cdlClassificationModel")
                                     << QStringList{"Class A CDL=A", "Class B CDL=B", "Class C CDL=C"};
    QTest::newRow("endorsements") << QByteArray("licenseTypeModel")
                                  << QStringList{"F - Taxi, Livery, Service Bus, Motor Bus or Motorcoach=F",
                                                 "A - Activity Vehicle=A", "V - Student Transportation Vehicle=V",
                                                 "S - School Bus=S", "X - Hazardous Material and Tank, Combined=X",
                                                 "H - Hazardous Material=H", "N - Liquid Bulk/Tank Cargo=N",
                                                 "P - Passenger/Transportation=P", "T - Double/Triples=T"};
    // Empty until loadGroups() has had its answer; building the editor does not ask for the
    // groups.
    QTest::newRow("groups start empty") << QByteArray("groupModel") << QStringList{};
}

// The property is found by name at run time, so one body serves lists of different classes.
// value<QObject *>() accepts a pointer to a derived class, and a misspelt property name ends in a
// null pointer and a failed check.
void TestDriverModel::choiceLists()
{
    QFETCH(QByteArray, property);
    QFETCH(QStringList, rows);
    DriverModel model;
    QObject *list = model.property(property).value<QObject *>();
    QVERIFY(list);
    // The tester checks the item model rules (indexes, parents, row counts) from here to the end
    // of the function and reports a breach as a test failure.
    QAbstractItemModelTester tester(qobject_cast<QAbstractItemModel *>(list),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The two kinds of list keep their names under different roles, so the class decides which
    // helper reads the rows. Reading one kind with the other's helper would not give its names.
    if (auto *multi = qobject_cast<MultiComboBoxModel *>(list))
        QCOMPARE(multiRows(multi), rows);
    else
        QCOMPARE(comboRows(qobject_cast<QAbstractItemModel *>(list)), rows);
}

// The text shown for a selection joins the short codes, not the long names: checking "H" and "N"
// gives "H, N" and not "H - Hazardous Material, ...". Both codes are given in list order here, so
// the test does not settle which order would win if they were given the other way round.
void TestDriverModel::multiSelectionTexts()
{
    DriverModel model;
    QCOMPARE(model.licenseRestrictionsModel()->rowCount(), 18);
    model.licenseTypeModel()->setCheckedStringValues({"H", "N"});
    model.licenseRestrictionsModel()->setCheckedStringValues({"B"});
    model.cdlClassificationModel()->setCheckedStringValues({"A"});
    QCOMPARE(model.licenseTypeModel()->displayText(), QStringLiteral("H, N"));
    QCOMPARE(model.licenseRestrictionsModel()->displayText(), QStringLiteral("B"));
    QCOMPARE(model.cdlClassificationModel()->displayText(), QStringLiteral("A"));
}

// Fixes the defaults a new driver starts with. The session exists but nobody signs in, and at the
// end the server's journal must still be empty.
void TestDriverModel::initialState()
{
    ClientSession session(*server);
    DriverModel model;
    QCOMPARE(model.gender(), GenderComboBoxListModel::Male);
    // The flag's name is passed as the failure message, since the loop would otherwise not say
    // which property was wrong.
    for (const char *flag : {"active", "freezePayable", "sendTargetCost", "showSettlementsInApp", "eligibleForRehire",
                             "advance"})
        QVERIFY2(model.property(flag).toBool(), flag);
    // property() returns an invalid variant for an unknown name, and that reads as false. The
    // names in this list must therefore be kept in step with the model when a property is renamed.
    for (const char *flag : {"truckIsConnected", "payToOwnerEnabled", "waitForFile", "licenseExpDateReadOnly",
                             "lastDrugTestDateReadOnly"})
        QVERIFY2(!model.property(flag).toBool(), flag);
    QCOMPARE(model.type(), DriverModel::Type::None);
    QCOMPARE(model.payMethod(), DriverModel::PayMethod::None);
    QCOMPARE(model.fuelDiscountType(), DriverModel::FuelDiscountTypes::Empty);
    QCOMPARE(model.deductFuelCards(), DriverModel::Deduct::None);
    QCOMPARE(model.taxForm(), TaxFormComboBoxListModel::None);
    // The expiry date is an object with a date and a colour. Without a valid date there must be no
    // colour either, so that an empty field is not marked.
    QVERIFY(!model.licenseExpDate()->date().isValid());
    QVERIFY(model.licenseExpDate()->color().isEmpty());
    QCOMPARE(model.viewSource(), QStringLiteral("qrc:///qml/pages/edit/DriverPage.qml"));
    QVERIFY(model.qbProcessor());
    QCOMPARE(QString::fromLatin1(model.qbProcessor()->metaObject()->className()), QStringLiteral("QBDriversProcessor"));
    // A lookup by name finds an enum only when it is registered under exactly that qualified name.
    // Comparing the ids proves that the name and the C++ type lead to the same entry.
    QCOMPARE(QMetaType::fromName("DriverModel::Deduct").id(), QMetaType::fromType<DriverModel::Deduct>().id());
    QCOMPARE(QMetaType::fromName("DriverModel::FuelDiscountTypes").id(),
             QMetaType::fromType<DriverModel::FuelDiscountTypes>().id());
    // Building the editor asks the server for nothing.
    QTest::qWait(0);
    // Work that the constructor put in the event queue runs only when events are processed.
    // Without these two turns a request sent from a queued call would come after the journal check
    // and be missed.
    QCoreApplication::processEvents();
    QCOMPARE(server->journal().size(), 0);
}

// Each row gives a property, a value and the signal that announces it, written in the normalized
// form that indexOfSignal() expects. The value must differ from the default, because the first
// write has to signal: freezePayable starts as true, so its row writes false.
void TestDriverModel::equalWritesAreSilent_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("text") << QByteArray("firstName") << QVariant("Ann") << QByteArray("dataChanged()");
    QTest::newRow("zip") << QByteArray("zip") << QVariant("60601") << QByteArray("zipChanged()");
    QTest::newRow("date") << QByteArray("hireDate") << QVariant(QDate(2024, 5, 1)) << QByteArray("dataChanged()");
    QTest::newRow("rate") << QByteArray("payValue") << QVariant(0.55) << QByteArray("dataChanged()");
    QTest::newRow("escrow") << QByteArray("totalEscrow") << QVariant("$10.00") << QByteArray("totalChargesChanged()");
    QTest::newRow("flag") << QByteArray("freezePayable") << QVariant(false) << QByteArray("dataChanged()");
    // The signal's spelling has to match the declaration in the model letter by letter, because it
    // is looked up as text.
    QTest::newRow("read-only flag") << QByteArray("lastCQDateReadOnly") << QVariant(true)
                                    << QByteArray("existsDocumntsChanged()");
    QTest::newRow("main group") << QByteArray("mainGroup") << QVariant("4") << QByteArray("mainGroupChanged()");
    QTest::newRow("drug test") << QByteArray("lastDrugTestDate") << QVariant(QDate(2025, 1, 2))
                               << QByteArray("lastDrugTestDateChanged()");
    QTest::newRow("photo") << QByteArray("driverPhoto") << QVariant(QByteArray("jpeg")) << QByteArray("driverPhotoChanged()");
}

// Writes the same value twice and expects one signal in total. A setter that signals for equal
// values could keep a two-way binding between page and model busy.
void TestDriverModel::equalWritesAreSilent()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, signal);
    DriverModel model;
    // The signals differ from row to row, so the spy is built from a QMetaMethod found by name.
    // indexOfSignal() returns -1 for an unknown name, which the next line catches before the index
    // is used.
    const int index = model.metaObject()->indexOfSignal(signal.constData());
    QVERIFY(index >= 0);
    QSignalSpy spy(&model, model.metaObject()->method(index));
    QVERIFY(model.setProperty(property, value));
    QCOMPARE(spy.count(), 1);
    // Reading back matters as much as the signal: a setter that signalled but stored something
    // else would pass the count and fail here.
    QCOMPARE(model.property(property), value);
    QVERIFY(model.setProperty(property, value));
    QCOMPARE(spy.count(), 1);
}

// Two setters that do not follow the plain rule of equalWritesAreSilent(). They write through the
// C++ methods, as the enum and the id need no conversion.
void TestDriverModel::ownSetters()
{
    DriverModel model;
    QSignalSpy deductions(&model, &DriverModel::deductValuesChanged);
    QSignalSpy groups(&model, &DriverModel::mainGroupChanged);
    // Deductions are announced even when equal.
    model.setDeductTolls(DriverModel::Deduct::None);
    QCOMPARE(deductions.count(), 1);
    // "0" is the empty id.
    model.setMainGroup(QStringLiteral("0"));
    // The id is normalized on the way in, so later code has to test only for an empty string. The
    // write is announced although "0" itself is not what can be read back.
    QCOMPARE(model.mainGroup(), QString());
    QCOMPARE(groups.count(), 1);
}

// An amount field the user empties hands over NaN: the driver stores 0, never a
// value that would travel as null and leave the stored amount in place.
void TestDriverModel::emptiedAmountsAreZero_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<double>("value");
    // NaN is unequal to everything, itself included. A setter that merely compares old and new
    // would take it for a change and store it, so it has to be caught before the comparison.
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    for (const char *name : {"payValue", "payValue2", "percent", "stopFeeRate", "fuelDiscountPercent",
                             "fuelDiscountValue", "payToOwnerValue"})
        QTest::newRow(name) << QByteArray(name) << notANumber;
    // Infinity is no amount either and has no form in JSON; it takes the same way to 0.
    QTest::newRow("infinite rate") << QByteArray("payValue") << std::numeric_limits<double>::infinity();
}

void TestDriverModel::emptiedAmountsAreZero()
{
    QFETCH(QByteArray, property);
    QFETCH(double, value);
    DriverModel model;
    // A non-zero amount goes in first. Without it the final 0 could just be the initial value, and
    // a setter that ignored NaN would pass. 0.25 has an exact binary form, so no rounding enters
    // the comparison.
    QVERIFY(model.setProperty(property.constData(), 0.25));
    QCOMPARE(model.property(property.constData()).toDouble(), 0.25);
    QVERIFY(model.setProperty(property.constData(), value));
    QCOMPARE(model.property(property.constData()).toDouble(), 0.0);
}

// "rows" is the length of both deduction lists after the fill, and "tolls" is what remains of the
// choice Owner made before it. An id that is empty, "0" or no number offers no owner, so the lists
// have two rows and the choice falls back to Driver.
void TestDriverModel::deductionLists_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("rows");
    QTest::addColumn<DriverModel::Deduct>("tolls");
    QTest::newRow("an owner") << "12" << 3 << DriverModel::Deduct::Owner;
    QTest::newRow("empty") << "" << 2 << DriverModel::Deduct::Driver;
    QTest::newRow("zero") << "0" << 2 << DriverModel::Deduct::Driver;
    QTest::newRow("no number") << "abc" << 2 << DriverModel::Deduct::Driver;
}

// fillDeductModels() rebuilds both lists for an owner id and moves a choice that is no longer
// offered. The test watches both effects: the tolls start on Owner, which may vanish, and the fuel
// cards on None, which is offered in both cases and must stay.
void TestDriverModel::deductionLists()
{
    QFETCH(QString, owner);
    QFETCH(int, rows);
    QFETCH(DriverModel::Deduct, tolls);
    DriverModel model;
    // The lists are rebuilt while the testers are attached, so a removal or insertion of rows that
    // is not announced correctly fails the test.
    QAbstractItemModelTester fuel(model.deductFuelCardModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester toll(model.deductTollModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The owner is chosen while the lists still have two rows. The setter takes the value as it
    // is; it is the fill that checks it against the offered choices.
    model.setDeductTolls(DriverModel::Deduct::Owner);
    model.setDeductFuelCards(DriverModel::Deduct::None);
    // Created after the two setters, which announce themselves even for equal values. From here on
    // the count covers the fill alone.
    QSignalSpy deductions(&model, &DriverModel::deductValuesChanged);
    model.fillDeductModels(owner);
    // Two announcements in each row, whether or not a value moved. With owner "12" the tolls stay
    // on Owner and the fuel cards on None, and the count is still 2.
    QCOMPARE(deductions.count(), 2);
    QCOMPARE(model.deductFuelCardModel()->rowCount(), rows);
    QCOMPARE(model.deductTollModel()->rowCount(), rows);
    QCOMPARE(model.deductTolls(), tolls);
    QCOMPARE(model.deductFuelCards(), DriverModel::Deduct::None);
    if (rows == 3)
        QCOMPARE(comboRows(model.deductTollModel()).last(), QStringLiteral("Owner=2"));

    // The owner's setter rebuilds the lists the same way; "0" is no owner.
    model.setPayToOwner(QStringLiteral("12"));
    // Here the id comes through setPayToOwner() and not through a direct fill, so setter and lists
    // cannot drift apart. The last data row has left two choices, and this must bring the third.
    QCOMPARE(model.deductTollModel()->rowCount(), 3);
    model.setPayToOwner(QStringLiteral("0"));
    // "0" reads back empty and the third choice goes again, so clearing the owner leaves no stale
    // "Owner" to pick.
    QCOMPARE(model.payToOwner(), QString());
    QCOMPARE(model.deductTollModel()->rowCount(), 2);
}

// One row per sub-record table of the driver page. "key" is the part looked for in the layout key,
// "tableName" the name the table itself reports, and "sort" the column sorted by at first. Key and
// table name are separate columns because they differ for some tables, for example "driver_tolls"
// and "tolls".
void TestDriverModel::tables_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("columns"); // "name|title|width|type|alignment|flags"

    // Alignments are compared as decimal text: left is 1, right is 2 and centre is 132, the sum of
    // the two centre bits 128 and 4.
    const QString left = QString::number(Qt::AlignLeft);
    const QString right = QString::number(Qt::AlignRight);
    const QString centre = QString::number(Qt::AlignCenter);
    // Builds the same six-part string that tables() builds from a live column, so a difference
    // shows up as readable text. A centred date column of width 130 with flags 9 begins
    // "date|Date|130|" and ends "|132|9". Change both formats together or all rows with columns
    // fail.
    auto col = [](const char *name, const char *title, int width, SqlTableColumn::Type type, const QString &align,
                  int flags) {
        // Name and title go in with one arg() call, which replaces %1 and %2 in a single pass. The
        // later calls each fill the lowest marker still left, so their order must stay width,
        // type, alignment, flags.
        return QStringLiteral("%1|%2|%3|%4|%5|%6").arg(QLatin1String(name), QLatin1String(title)).arg(width)
            .arg(int(type)).arg(align).arg(flags);
    };
    using T = SqlTableColumn;
    QTest::newRow("files") << QByteArray("filesModel") << "FilesListHttpModel" << "driver_files" << "driver_files" << "date"
        << QStringList{col("id", "ID", 50, T::None, left, 13), col("date", "Date", 130, T::DateTime, centre, 9),
                       col("name", "Name", 250, T::None, left, 13), col("issued", "Issued", 100, T::Date, centre, 9),
                       col("expiration", "Expiration", 90, T::Date, centre, 13),
                       col("creatorName", "Created By", 100, T::None, left, 9),
                       col("documentTypeName", "Document Type", 250, T::None, left, 9),
                       col("comments", "Comments", 500, T::None, left, 9)};
    // An empty column list switches off the comparison of the columns for this row. The class,
    // key, table name, sort column and general rules of the column set are still checked.
    QTest::newRow("comments") << QByteArray("commentsModel") << "DriverCommentsListModel" << "driver_comments"
                              << "driver_comments" << "id" << QStringList{};
    QTest::newRow("pto") << QByteArray("ptoModel") << "HttpTableListModel" << "driver_pto" << "driver_pto" << "id"
        << QStringList{col("id", "ID", 50, T::None, left, 13), col("dateFrom", "From", 130, T::Date, centre, 9),
                       col("dateTo", "To", 130, T::Date, centre, 9), col("userName", "User", 100, T::None, left, 9),
                       col("userType", "User Type", 110, T::UserType, centre, 9),
                       col("comments", "Comment", 500, T::None, left, 13)};
    // Sorted by date and not by id, like the files. The recurring charges below share many of
    // these columns but have a key, a table name and a sort column of their own.
    QTest::newRow("charges") << QByteArray("chargesModel") << "HttpTableListModel" << "driver_charges" << "driver_charges"
        << "date"
        << QStringList{col("id", "ID", 100, T::None, left, 13),
                       col("recurringChargeId", "Recurring Charge ID", 170, T::None, left, 9),
                       col("settlementID", "Settlement ID", 120, T::None, left, 9),
                       col("date", "Date", 110, T::Date, centre, 9),
                       col("type", "Type", 100, T::DriverRecurringChargeType, centre, 9),
                       col("subtype", "Subtype", 150, T::DriverRecurringChargeSubtype, left, 9),
                       col("invoicingCompany", "Invoicing Company", 150, T::None, left, 9),
                       col("expenseAccount", "Expense Account", 150, T::None, left, 9),
                       col("rate", "Rate", 110, T::Money, right, 9),
                       col("description", "Description", 200, T::None, left, 9),
                       col("userName", "Created By", 100, T::None, left, 9)};
    QTest::newRow("recurring charges") << QByteArray("deductionsModel") << "HttpTableListModel"
        << "driver_recurring_charges" << "driver_recurring_charges" << "id"
        << QStringList{col("id", "ID", 100, T::None, left, 13), col("date", "Created", 110, T::Date, centre, 9),
                       col("dateFrom", "Start", 110, T::Date, centre, 9),
                       col("collectDataFrom", "Collect Data From", 140, T::Date, centre, 1),
                       col("dateTo", "End", 110, T::Date, centre, 9),
                       col("type", "Type", 100, T::DriverRecurringChargeType, centre, 9),
                       col("subtype", "Subtype", 150, T::DriverRecurringChargeSubtype, left, 9),
                       col("truckName", "Truck", 100, T::None, left, 9),
                       col("trailerName", "Trailer", 100, T::None, left, 9),
                       col("invoicingCompany", "Invoicing Company", 150, T::None, left, 9),
                       col("expenseAccount", "Expense Account", 150, T::None, left, 9),
                       col("rate", "Rate", 110, T::Money, right, 9),
                       col("recurring", "Recurring", 100, T::DriverRecurringChargeRecurring, left, 9),
                       col("deductionDay", "Charge Day", 120, T::DriverRecurringChargeDay, left, 9),
                       col("description", "Description", 200, T::None, left, 9)};
    // Three names belong to this table: the layout key uses "driver_money_codes", the table calls
    // itself "express_codes", and binding() expects the path segment "money-codes". None of them
    // can be derived from the others.
    QTest::newRow("express codes") << QByteArray("expressCodesModel") << "HttpTableListModel" << "driver_money_codes"
        << "express_codes" << "id"
        << QStringList{col("id", "ID", 100, T::None, left, 13), col("issuedDate", "Issued Date", 110, T::Date, centre, 9),
                       col("refNumber", "Ref #", 100, T::None, left, 9),
                       col("invoicingCompany", "Invoicing Company", 150, T::None, left, 9),
                       col("expenseAccount", "Expense Account", 130, T::None, left, 9),
                       col("code", "Code", 100, T::None, left, 9), col("orderID", "Order ID", 100, T::None, left, 9),
                       col("fee", "Fee", 110, T::Money, right, 9), col("originalAmount", "Amount", 110, T::Money, right, 9),
                       col("amountUsed", "Amount Used", 110, T::Money, right, 9),
                       col("total", "Total", 110, T::Money, right, 9), col("comments", "Notes", 200, T::None, left, 9)};
    // Sorted by the time of the transaction. The layout key says "driver_fuel_cards" while the
    // table name is "fuel_card_transactions", so a change to one must not be carried over to the
    // other.
    QTest::newRow("fuel cards") << QByteArray("fuelCardTransactionsModel") << "HttpTableListModel" << "driver_fuel_cards"
        << "fuel_card_transactions" << "transactionDate"
        << QStringList{col("id", "ID", 100, T::None, left, 13),
                       col("transactionDate", "Transaction Date", 110, T::DateTime, centre, 9),
                       col("cardNumber", "Card #", 80, T::None, left, 9), col("invoice", "Invoice", 100, T::None, left, 9),
                       col("unit", "Unit", 100, T::None, left, 9), col("locationName", "Location", 150, T::None, left, 1),
                       col("city", "City", 150, T::None, left, 9), col("state", "State", 50, T::None, left, 9),
                       col("item", "Item", 50, T::None, left, 9), col("discount", "Discount", 110, T::Money, right, 9),
                       col("fees", "Fees", 110, T::Money, right, 9), col("amount", "Amount", 110, T::Money, right, 9),
                       col("total", "Total", 110, T::Money, right, 9)};
    // The table has two times, and the initial sort is on the post date, not on the transaction
    // date shown before it.
    QTest::newRow("tolls") << QByteArray("tollsModel") << "HttpTableListModel" << "driver_tolls" << "tolls" << "postDate"
        << QStringList{col("id", "ID", 100, T::None, left, 13), col("truckUnitNumber", "Truck", 100, T::None, left, 9),
                       col("transactionDate", "Transaction Date", 110, T::DateTime, centre, 9),
                       col("postDate", "Post Date", 110, T::DateTime, centre, 9),
                       col("plaza", "Plaza", 110, T::None, left, 9), col("location", "Location", 100, T::None, left, 9),
                       col("amount", "Amount", 110, T::Money, right, 9)};
    // As with the comments, the list class brings its own columns and they are not compared here.
    QTest::newRow("settlements") << QByteArray("settlementsModel") << "DriverSettlementsListModel" << "driver_settlements"
                                 << "settlements" << "id" << QStringList{};
    QTest::newRow("tickets") << QByteArray("ticketsModel") << "HttpTableListModel" << "driver_tickets" << "tickets" << "id"
        << QStringList{col("id", "ID", 50, T::None, left, 13), col("ticketNumber", "Ticket #", 130, T::None, left, 9),
                       col("status", "Status", 150, T::TicketStatus, left, 9),
                       col("dot", "DOT Recordable", 60, T::YesNo, centre, 9), col("state", "State", 70, T::None, left, 9),
                       col("amount", "Amount", 200, T::Money, right, 9),
                       col("violationCode", "Violation #", 120, T::None, left, 9)};
    QTest::newRow("claims") << QByteArray("claimsModel") << "HttpTableListModel" << "driver_claims" << "claims" << "id"
        << QStringList{col("id", "ID", 50, T::None, left, 13), col("caseNumber", "File #", 130, T::None, left, 9),
                       col("status", "Status", 150, T::ClaimStatus, left, 9),
                       col("dateOfLost", "Date of Loss", 100, T::DateTime, centre, 9),
                       col("locationName", "Location of Loss", 150, T::None, left, 9),
                       col("truckName", "Truck", 70, T::None, left, 9), col("trailerName", "Trailer", 200, T::None, left, 9),
                       col("fileNumber", "3rd party claim number", 120, T::None, left, 9)};
    // Close to the claims row but not the same: the status has another type, "locationName" is
    // titled "Location" and not "Location of Loss", and the last column names the claimant instead
    // of the third party's claim number. A set shared between the two would fail one of the rows.
    QTest::newRow("accidents") << QByteArray("accidentsModel") << "HttpTableListModel" << "driver_accidents" << "accidents"
        << "id"
        << QStringList{col("id", "ID", 50, T::None, left, 13), col("caseNumber", "File #", 130, T::None, left, 9),
                       col("status", "Status", 150, T::AccidentStatus, left, 9),
                       col("dateOfLost", "Date of Loss", 100, T::DateTime, centre, 9),
                       col("locationName", "Location", 150, T::None, left, 9),
                       col("truckName", "Truck", 70, T::None, left, 9), col("trailerName", "Trailer", 200, T::None, left, 9),
                       col("claimantName", "Claimant Name", 120, T::None, left, 9)};
    QTest::newRow("inspections") << QByteArray("inspectionsModel") << "HttpTableListModel" << "driver_inspections"
        << "inspections" << "id"
        << QStringList{col("id", "ID", 50, T::None, left, 13), col("date", "Date", 130, T::Date, centre, 9),
                       col("reportNumber", "Report #", 150, T::None, left, 9)};
    QTest::newRow("inventory") << QByteArray("inventoryModel") << "HttpTableListModel" << "driver_inventory"
        << "driver_inventory" << "id"
        << QStringList{col("id", "ID", 50, T::None, left, 13), col("date", "Date", 130, T::Date, centre, 9),
                       col("quantity", "Quantity", 100, T::None, left, 9), col("name", "Name", 150, T::None, left, 9),
                       col("comments", "Comments", 150, T::None, left, 9)};
}

// Checks a table before any driver is set, without a session: what it is, how it is named and how
// its columns are laid out. What happens once it has a driver is left to binding().
void TestDriverModel::tables()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, className);
    QFETCH(QString, key);
    QFETCH(QString, tableName);
    QFETCH(QString, sort);
    QFETCH(QStringList, columns);

    DriverModel model;
    // The property is typed as the base class TableModel, and the cast goes to the class with the
    // HTTP members used below. It also accepts subclasses, which is why the exact class name is
    // compared separately.
    auto *table = qobject_cast<HttpTableListModel *>(model.property(property).value<TableModel *>());
    QVERIFY(table);
    QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(QString::fromLatin1(table->metaObject()->className()), className);
    // The editor as parent owns the table, so the table is deleted together with it.
    QCOMPARE(table->parent(), &model);
    // The underscores on both sides make sure that the key stands in the layout key as a whole
    // part and not as a piece of a longer name.
    QVERIFY2(table->columnOptionsKey().contains(QLatin1Char('_') + key + QLatin1Char('_')),
             qPrintable(table->columnOptionsKey()));
    QCOMPARE(table->tableName(), tableName);
    QCOMPARE(table->limitCount(), 25);
    // Without a driver there is no path, so the table has no address from which to ask for rows.
    QVERIFY(table->path().isEmpty());

    ColumnsModel *set = table->columns();
    QVERIFY(set);
    // The columns are the set's children, in the order appended.
    const QList<SqlTableColumn *> definitions = set->findChildren<SqlTableColumn *>(Qt::FindDirectChildrenOnly);
    // The loop pairs the children with the rows by position. Equal counts are needed for that: a
    // column object that was created but not appended would shift the pairs or run past the end.
    QCOMPARE(definitions.size(), set->rowCount());
    QString sorted;
    QStringList actual;
    for (int row = 0; row < set->rowCount(); ++row) {
        const QModelIndex index = set->index(row, 0);
        QCOMPARE(index.data(ColumnsModel::IdRole).toInt(), row);
        // Records the column marked as the initial sort. With no mark the name stays empty, and
        // the comparison after the loop fails. The marked column must sort in descending order, so
        // the newest or highest entries come first.
        if (index.data(ColumnsModel::DefaultSortedColumnRole).toBool()) {
            sorted = index.data(ColumnsModel::NameRole).toString();
            QCOMPARE(index.data(ColumnsModel::DefaultSortOrderRole).toInt(), int(Qt::DescendingOrder));
        }
        const SqlTableColumn *column = definitions.at(row);
        // Must have the same parts in the same order as the strings from col(). The Hidden bit is
        // masked out, since the visible state is tested on its own just below.
        actual.append(QStringLiteral("%1|%2|%3|%4|%5|%6")
                          .arg(column->name(), column->title())
                          .arg(column->width())
                          .arg(int(column->type()))
                          .arg(column->alignment())
                          .arg(column->flags() & ~SqlTableColumn::Hidden));
        // The two flags must agree with the role: a column starts hidden exactly when it is not
        // marked as shown by default.
        QCOMPARE(index.data(ColumnsModel::HiddenRole).toBool(), !(column->flags() & SqlTableColumn::ShownByDefault));
    }
    QCOMPARE(sorted, sort);
    if (!columns.isEmpty())
        QCOMPARE(actual, columns);
}

// Two separate editors must arrive at the same key, or a saved column layout would not be found
// again by the next editor. Two different tables must not share one.
void TestDriverModel::layoutKeyHoldsTheTitles()
{
    DriverModel first;
    DriverModel second;
    // The same titles give the same layout key; it names the table key and more (the titles' hash).
    QCOMPARE(first.ptoModel()->columnOptionsKey(), second.ptoModel()->columnOptionsKey());
    QVERIFY(first.ptoModel()->columnOptionsKey() != first.inventoryModel()->columnOptionsKey());
    // The key has to be longer than the bare table key, as it carries the titles' part as well. It
    // follows that changing a title changes the key.
    QVERIFY(first.ptoModel()->columnOptionsKey().size() > QStringLiteral("driver_pto").size());
}

// Follows a driver's id from setItemId() into the sub-tables: path, parent id and filter first,
// with no request, and then one select() that must send exactly the list and its counter.
void TestDriverModel::binding()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverModel model;
    model.setItemId(QStringLiteral("12"));
    // The second id is the real test. Whatever the first one set must be replaced and not added
    // to, and the checks for 15 below would expose a leftover 12.
    model.setItemId(QStringLiteral("15"));
    QCoreApplication::processEvents();
    // The path segments are listed beside the properties because they follow neither the property
    // names nor the layout keys, as "deductionsModel" and "recurring-charges" show. Files and
    // comments are checked after the loop, by path only.
    const QList<QPair<QByteArray, QString>> tables{
        {"ptoModel", "pto"}, {"chargesModel", "charges"}, {"deductionsModel", "recurring-charges"},
        {"expressCodesModel", "money-codes"}, {"fuelCardTransactionsModel", "fuel-card-transactions"},
        {"tollsModel", "tolls"}, {"settlementsModel", "settlements"}, {"ticketsModel", "tickets"},
        {"claimsModel", "claims"}, {"accidentsModel", "accidents"}, {"inspectionsModel", "inspections"},
        {"inventoryModel", "inventory"}};
    for (const auto &[property, segment] : tables) {
        auto *table = qobject_cast<HttpTableListModel *>(model.property(property).value<TableModel *>());
        QCOMPARE(table->path(), QStringLiteral("drivers/15/%1").arg(segment));
        QCOMPARE(table->parentId(), QStringLiteral("15"));
        QVERIFY(table->filterModel());
        // One condition after two ids: the second binding replaced the condition of the first. Had
        // both stayed, the filter would ask for driver 12 and driver 15 at once.
        QCOMPARE(table->filterModel()->columns().size(), 1);
        const TableFilterColumn *condition = table->filterModel()->columns().first();
        QCOMPARE(condition->name(), QStringLiteral("DriverID"));
        QCOMPARE(condition->value().toString(), QStringLiteral("15"));
    }
    QCOMPARE(model.filesModel()->property("path").toString(), QStringLiteral("drivers/15/files"));
    QCOMPARE(model.commentsModel()->property("path").toString(), QStringLiteral("drivers/15/comments"));
    // Binding asks for nothing.
    QTest::qWait(50);
    QCOMPARE(server->journal(QStringLiteral("drivers/1")).size(), 0);

    // One select sends the list and the tab's counter for driver 15.
    auto *pto = qobject_cast<HttpTableListModel *>(model.ptoModel());
    // The spy must exist before select(), so that the signal for the reply cannot be missed.
    QSignalSpy loaded(pto, &HttpTableModel::rowsLoaded);
    pto->select();
    QVERIFY(loaded.wait(5000));
    // The counter is a request of its own and need not have arrived when the rows are in, so it is
    // polled for. The list has been answered by then and can be counted directly.
    QTRY_COMPARE(server->journal(QStringLiteral("drivers/15/counters")).size(), 1);
    QCOMPARE(server->journal(QStringLiteral("drivers/15/pto/list")).size(), 1);
    const QJsonValue counter = server->journal(QStringLiteral("drivers/15/counters")).first();
    // Only the table that was selected is counted: the query holds the single pair tabs=pto and
    // not the other tabs.
    QCOMPARE(StandInServer::queryOf(counter), (QList<QPair<QString, QString>>{{"tabs", "pto"}}));
    QCOMPARE(server->journal(QStringLiteral("drivers/12")).size(), 0);
}

// Ids that must not be put into a path. An empty one would give "drivers//pto", and ".." would be
// resolved as a step up and lead out of the driver's own address. "0" stands for no driver.
void TestDriverModel::badIdsLeaveTablesUnbound_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("dot dot") << "..";
}

// Two cases: an editor that already had a driver keeps its tables on that driver, and a new one
// leaves them without a path. In neither case may a request go out.
void TestDriverModel::badIdsLeaveTablesUnbound()
{
    QFETCH(QString, id);
    ClientSession session(*server);
    DriverModel model;
    model.setItemId(QStringLiteral("7"));
    model.setItemId(id);
    // The bad id does not clear the binding; the table still points to driver 7.
    QCOMPARE(model.ptoModel()->property("path").toString(), QStringLiteral("drivers/7/pto"));
    // For the files the check is weaker: whatever path they hold, it must not contain an empty
    // segment.
    QVERIFY(!model.filesModel()->property("path").toString().contains(QStringLiteral("//")));
    DriverModel fresh;
    fresh.setItemId(id);
    for (TableModel *table : {fresh.ptoModel(), fresh.filesModel(), fresh.commentsModel(), fresh.ticketsModel()})
        QCOMPARE(table->property("path").toString(), QString());
    QCOMPARE(server->journal().size(), 0);
}

// Setting the table name is what builds the list of fields and tabs. The test fixes their number
// and collects the titles that differ in their rules, in row order, so moving a field within the
// list can fail it too.
void TestDriverModel::fieldsAndTabs()
{
    ClientSession session(*server);
    DriverModel model;
    QSignalSpy tabs(&model, &EditModel::tabsModelChanged);
    model.setTableName(QStringLiteral("drivers"));
    // One announcement for the new tab model. Pages bound to it are then set up once.
    QCOMPARE(tabs.count(), 1);
    EditFieldsModel *fields = model.fieldsModel();
    QAbstractItemModelTester tester(fields, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(fields->rowCount(), 32);
    QStringList required;
    QStringList neverHidden;
    QStringList neverRequired;
    for (int row = 0; row < fields->rowCount(); ++row) {
        // Three roles are read per field: whether it is required now, and whether a user may
        // change its visible or its required setting. The last two are collected when they are
        // false, which gives the fields whose setting is locked.
        const QModelIndex index = fields->index(row);
        const QString title = index.data(EditFieldsModel::TextRole).toString();
        if (index.data(EditFieldsModel::RequiredRole).toBool())
            required.append(title);
        if (!index.data(EditFieldsModel::EditableVisibleRole).toBool())
            neverHidden.append(title);
        if (!index.data(EditFieldsModel::EditableRequiredRole).toBool())
            neverRequired.append(title);
    }
    QCOMPARE(required, (QStringList{"Pay Method", "Email"}));
    QCOMPARE(neverHidden, (QStringList{"SSN", "Email"}));
    QCOMPARE(neverRequired, (QStringList{"Stop Fee", "Group", "Allow Checks"}));
    // isRequired() takes the field's key, "PayMethod", not the title "Pay Method" collected in the
    // loop above.
    QVERIFY(fields->isRequired(QStringLiteral("PayMethod")));
    QVERIFY(!fields->isRequired(QStringLiteral("Company")));
    QCOMPARE(model.tabsModel()->rowCount(), 10);
    QVERIFY(model.tabsModel()->isVisible(QStringLiteral("Inventory")));
}

// The settlement group of the page shows while at least one of its seven fields is visible. The
// test hides all of them, expects the group to go, and brings it back with one.
void TestDriverModel::settlementGroup()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverModel model;
    model.setTableName(QStringLiteral("drivers"));
    EditFieldsModel *fields = model.fieldsModel();
    QVERIFY(model.isSettlementGroupPresented());
    const QStringList settlementTitles{"Pay To", "Pay Method", "Pay To Owner", "Fuel Card #", "Transponder(s) #",
                                       "Stop Fee", "Fuel Discount"};
    // Finds a field by its title and writes the visible role, which is how a settings page would
    // change it. It stops at the first match. QFAIL marks the test as failed but leaves just the
    // lambda, so the caller goes on.
    auto showByTitle = [fields](const QString &title, bool visible) {
        for (int row = 0; row < fields->rowCount(); ++row) {
            const QModelIndex index = fields->index(row);
            if (index.data(EditFieldsModel::TextRole).toString() == title) {
                fields->setData(index, visible, EditFieldsModel::VisibleRole);
                return;
            }
        }
        QFAIL(qPrintable(title));
    };
    for (const QString &title : settlementTitles)
        showByTitle(title, false);
    // With seven of seven hidden the group has nothing to show. One visible field, "Stop Fee", is
    // enough in the next step to bring it back.
    QVERIFY(!model.isSettlementGroupPresented());
    showByTitle(QStringLiteral("Stop Fee"), true);
    QVERIFY(model.isSettlementGroupPresented());
    // Leave the process-wide settings as they were for the next editor.
    for (const QString &title : settlementTitles)
        showByTitle(title, true);
}

// loadGroups() takes a function to call when the groups are there. Calls made while a request is
// under way must join it, and later calls must be served from the loaded list: three calls, one
// request.
void TestDriverModel::groupsLoadOnce()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverModel model;
    QAbstractItemModelTester tester(model.groupModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList order;
    // Each function notes the row count at the moment it runs. That proves more than the order:
    // the list has to be filled before the first function is called, not after it.
    model.loadGroups([&] { order.append(QStringLiteral("first:%1").arg(model.groupModel()->rowCount())); });
    model.loadGroups([&] { order.append(QStringLiteral("second:%1").arg(model.groupModel()->rowCount())); });
    // Nothing may have run yet, as the reply needs the event loop. This also shows that the second
    // call came while the first was still waiting.
    QVERIFY(order.isEmpty());
    QTRY_COMPARE(order.size(), 2);
    const int groups = model.groupModel()->rowCount();
    QVERIFY(groups > 0);
    QCOMPARE(order, (QStringList{QStringLiteral("first:%1").arg(groups), QStringLiteral("second:%1").arg(groups)}));
    // Later loads reuse the groups at once.
    model.loadGroups([&] { order.append(QStringLiteral("third")); });
    // No event is processed between the call and this line, so the third function must have run
    // inside loadGroups() itself.
    QCOMPARE(order.size(), 3);
    QCOMPARE(model.groupModel()->rowCount(), groups);
    QCOMPARE(server->journal(QStringLiteral("drivers/groups")).size(), 1);
}

// A failed load must not be remembered as loaded. The first scripted reply is an error and the
// second a list with odd rows, so the second call succeeds only if it really asks again.
void TestDriverModel::groupsFailureIsForgotten()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("drivers/groups"),
                   {answer(500, QJsonObject{{"message", "groups down"}}),
                    answer(200, QJsonArray{QJsonObject{{"id", 4}, {"name", "North"}}, QJsonObject{{"name", "No id"}},
                                           QJsonObject{{"id", 5}}, QJsonObject{{"id", 4}, {"name", "North again"}}})});
    DriverModel model;
    QSignalSpy errors(&model, &EditModel::error);
    bool continued = false;
    // The function is called after a failure too. Otherwise a page that waits for the groups
    // before it goes on would wait for good.
    model.loadGroups([&] { continued = true; });
    QTRY_VERIFY(continued);
    QCOMPARE(errors.count(), 1);
    QVERIFY(!errors.first().first().toString().isEmpty());
    // The text in the signal and the text kept in the model must be the same, so it does not
    // matter which of them a page shows.
    QCOMPARE(model.errorText(), errors.first().first().toString());
    QCOMPARE(model.groupModel()->rowCount(), 0);

    // The next load asks again; odd rows do no harm and an id is listed once.
    continued = false;
    model.loadGroups([&] { continued = true; });
    QTRY_VERIFY(continued);
    QCOMPARE(server->journal(QStringLiteral("drivers/groups")).size(), 2);
    // Four rows come in and three remain. The row without an id keeps its name and has an empty
    // value, the row without a name keeps id 5, and the second entry with id 4 is dropped, so
    // "North" stays and "North again" does not appear.
    QCOMPARE(multiRows(model.groupModel()), (QStringList{"North=4", "No id=", "=5"}));
}

// Seconds become hours and minutes, rounded down. 3599 is 59 full minutes and 59 seconds, hence
// "00:59", and 360000 / 3600 is 100, so the hours may grow past two digits. A negative number
// means no value and gives an empty text, which is different from "00:00".
void TestDriverModel::timeTexts_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "00:00";
    QTest::newRow("under a minute") << 59 << "00:00";
    QTest::newRow("under an hour") << 3599 << "00:59";
    QTest::newRow("an hour and a half") << 5400 << "01:30";
    QTest::newRow("ten hours") << 36000 << "10:00";
    QTest::newRow("a hundred hours") << 360000 << "100:00";
    QTest::newRow("no value") << -1 << "";
    QTest::newRow("negative") << -3600 << "";
}

void TestDriverModel::timeTexts()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(EldLog::timeText(seconds), text);
}

// Each row is a server reply and what the log must make of it. The provider's name decides whether
// there is a log at all. A driver id at the provider brings the hours; for Motive and Samsara a
// truck id brings the location. The unit id appears for the provider "ELD" and then needs the
// user's right.
void TestDriverModel::hosStatus_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("rightEld");
    QTest::addColumn<bool>("hasLog");
    QTest::addColumn<bool>("hasHOS");
    QTest::addColumn<bool>("hasLocation");
    QTest::addColumn<QStringList>("texts"); // break, cycle, drive, shift, status, location, unit id, error

    // A complete reply without a provider and ids; the rows add these. It holds all the times even
    // in rows where the log must not show them, so an empty text there is a decision and not
    // missing data.
    const QJsonObject times{{"breakTime", 5400}, {"cycleTime", 0}, {"driveTime", 360000}, {"shiftTime", 59},
                            {"status", "Driving"}, {"location", "Joliet, IL"}, {"error", "late sync"},
                            {"unitId", "T-101"}, {"providerId", 3}};
    // Works on a copy, so rows do not affect one another. insert() replaces a key that is already
    // there, which lets a row override a base value.
    auto with = [&times](QJsonObject extra) {
        QJsonObject reply = times;
        for (auto it = extra.begin(); it != extra.end(); ++it)
            reply.insert(it.key(), it.value());
        return reply;
    };
    // The times above as text: 5400 gives "01:30", 0 gives "00:00", 360000 gives "100:00", and 59
    // seconds are less than a minute and give "00:00".
    const QStringList full{"01:30", "00:00", "100:00", "00:00", "Driving", "Joliet, IL"};
    QTest::newRow("ELD with the right") << with({{"eldProvider", "ELD"}, {"driverEld", "D1"}}) << true << true << true << true
                                        << (full + QStringList{"T-101", "late sync"});
    // The same reply for a user without the right: the unit id is blank and everything else is
    // unchanged.
    QTest::newRow("ELD without the right") << with({{"eldProvider", "ELD"}, {"driverEld", "D1"}}) << false << true << true
                                           << true << (full + QStringList{"", "late sync"});
    // With a truck id alone there is a location but no hours. The times, the status and the error
    // of the reply are held back, and the status reads "N/A".
    QTest::newRow("Motive, truck only") << with({{"eldProvider", "Motive"}, {"truckEld", "K9"}}) << true << true << false
                                        << true << QStringList{"", "", "", "", "N/A", "Joliet, IL", "", ""};
    QTest::newRow("Samsara, both") << with({{"eldProvider", "Samsara"}, {"truckEld", "K9"}, {"driverEld", "D1"}}) << true
                                   << true << true << true << (full + QStringList{"", "late sync"});
    // The flag for a location is false as there is no truck id, yet the text from the reply can
    // still be read. Code that shows a position must ask the flag and not test the text.
    QTest::newRow("Samsara, driver only") << with({{"eldProvider", "Samsara"}, {"driverEld", "D1"}}) << true << true
                                          << true << false << (full + QStringList{"", "late sync"});
    QTest::newRow("TrackEnsure") << with({{"eldProvider", "TrackEnsure"}, {"driverEld", "D1"}}) << true << true << true
                                 << false << (full + QStringList{"", "late sync"});
    // Missing values differ by kind: times are empty, status and location read "N/A".
    QTest::newRow("SwiftELD without times")
        << QJsonObject{{"eldProvider", "SwiftELD"}, {"driverEld", "D1"}} << true << true << true << false
        << QStringList{"", "", "", "", "N/A", "N/A", "", ""};
    // Four odd numbers. "abc" counts as 0 and gives "00:00", "3600" is read as a number, and -5 is
    // no value. 1e15 does not fit and is cut to the largest int, 2147483647 seconds, which is
    // 596523 full hours and 847 seconds, or 14 minutes.
    QTest::newRow("times as text, negative, huge")
        << QJsonObject{{"eldProvider", "AlfaELD"}, {"driverEld", "D1"}, {"breakTime", "abc"}, {"cycleTime", "3600"},
                       {"driveTime", -5}, {"shiftTime", 1e15}}
        << true << true << true << false << QStringList{"00:00", "01:00", "", "596523:14", "N/A", "N/A", "", ""};
    // The provider "None" means there is no log even with a driver id. The later columns are
    // placeholders here, because hosStatus() returns before it reads them.
    QTest::newRow("provider None") << with({{"eldProvider", "None"}, {"driverEld", "D1"}}) << true << false << false
                                   << false << QStringList{};
    // Provider names are matched with their case, so "motive" is as unknown as no name at all.
    QTest::newRow("provider in lower case") << with({{"eldProvider", "motive"}, {"driverEld", "D1"}}) << true << false
                                            << false << false << QStringList{};
    QTest::newRow("no provider") << times << true << false << false << false << QStringList{};
}

// Loads one scripted reply for truck 21 and compares the log with the row. The request is checked
// too: exactly one, with the truck id as its single query pair.
void TestDriverModel::hosStatus()
{
    QFETCH(QJsonObject, reply);
    QFETCH(bool, rightEld);
    QFETCH(bool, hasLog);
    QFETCH(bool, hasHOS);
    QFETCH(bool, hasLocation);
    QFETCH(QStringList, texts);

    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // Set after the sign-in, so that whatever it left is replaced. The type must not be the
    // administrator's, because administrators hold all rights and the rows without the right could
    // not be tested.
    RightsChecker::instance().setUserType(0);
    RightsChecker::instance().setUserRights(
        RightsChecker::rightsToHex(rightEld ? QList<int>{RightsChecker::ELD} : QList<int>{}));
    server->script("GET", QStringLiteral("eld-providers/hos-status"), {answer(200, reply)});

    EldLogModel model;
    QSignalSpy changed(&model, &EldLogModel::eldLogChanged);
    model.loadHosStatus(21);
    QVERIFY(changed.wait(5000));
    // One signal per load, and it also comes when the result is no log. A page can rely on it to
    // end its waiting.
    QCOMPARE(changed.count(), 1);
    const QJsonArray sent = server->journal(QStringLiteral("eld-providers/hos-status"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(StandInServer::queryOf(sent.first()), (QList<QPair<QString, QString>>{{"truckId", "21"}}));
    EldLog *log = model.eldLog();
    QCOMPARE(log != nullptr, hasLog);
    // The rows without a log end here; there is nothing further to read and the pointer is null.
    if (!log)
        return;
    QCOMPARE(log->hasHOS(), hasHOS);
    QCOMPARE(log->hasLocation(), hasLocation);
    QCOMPARE((QStringList{log->breakTime(), log->cycleTime(), log->driveTime(), log->shiftTime(), log->status(),
                          log->location(), log->unitId(), log->error()}),
             texts);
    // The provider id is compared for the "ELD" provider alone. The base reply carries 3 for the
    // others as well, but no expectation is fixed for them.
    if (reply.value("eldProvider").toString() == u"ELD")
        QCOMPARE(log->providerId(), 3u);
}

// A truck id of 0 means no truck. The call must neither send a request nor touch the log that an
// earlier truck left.
void TestDriverModel::truckZeroKeepsTheLog()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("eld-providers/hos-status"),
                   {answer(200, QJsonObject{{"eldProvider", "TrackEnsure"}})});
    EldLogModel model;
    QSignalSpy changed(&model, &EldLogModel::eldLogChanged);
    model.loadHosStatus(4);
    QVERIFY(changed.wait(5000));
    // A QPointer becomes null when its object is deleted. If the log were thrown away, the
    // comparison below would see that, where a plain pointer would just keep an old address.
    QPointer<EldLog> log = model.eldLog();
    QVERIFY(log);
    model.loadHosStatus(0);
    // Gives a request or a signal that should not happen the time to show up before the counts are
    // read.
    QTest::qWait(50);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.eldLog(), log.data());
    QCOMPARE(server->journal(QStringLiteral("eld-providers/hos-status")).size(), 1);
}

// When a refresh fails, the old hours must not stay on the page as if they were current. The first
// reply builds a log and the second, an error, has to take it away and announce the change.
void TestDriverModel::hosFailureRemovesTheLog()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("eld-providers/hos-status"),
                   {answer(200, QJsonObject{{"eldProvider", "TrackEnsure"}}), answer(500, QJsonObject{{"message", "down"}})});
    EldLogModel model;
    QSignalSpy changed(&model, &EldLogModel::eldLogChanged);
    model.loadHosStatus(4);
    QVERIFY(changed.wait(5000));
    QPointer<EldLog> old = model.eldLog();
    QVERIFY(old);
    model.loadHosStatus(4);
    QVERIFY(changed.wait(5000));
    // The model has let go of the log by the time the signal has been handled, while the object
    // itself still exists. Code that was working with the old log during the signal does not lose
    // it under its hands.
    QCOMPARE(model.eldLog(), nullptr);
    // The old log goes after the current event, not at once.
    QVERIFY(old);
    // Polling turns the event loop, and that is where the postponed deletion takes place. Still
    // alive after the time limit would mean a leak.
    QTRY_VERIFY(!old);
}

// The user switches trucks before the first answer is in. The answer that belongs to the older
// request must be ignored when it arrives, or the page would show one truck's place under another
// truck.
void TestDriverModel::olderReplyIsDropped()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The first truck's reply is held back and arrives after the second's.
    QJsonObject slow = answer(200, QJsonObject{{"eldProvider", "Motive"}, {"truckEld", "OLD"}, {"location", "Old truck"}});
    slow.insert(QStringLiteral("delayMs"), 600);
    server->script("GET", QStringLiteral("eld-providers/hos-status"),
                   {slow, answer(200, QJsonObject{{"eldProvider", "Motive"}, {"truckEld", "NEW"}, {"location", "New truck"}})});
    EldLogModel model;
    QSignalSpy changed(&model, &EldLogModel::eldLogChanged);
    model.loadHosStatus(1);
    // The scripted replies are handed out in the order in which the requests arrive. This pause
    // lets the first request reach the server and take the slow reply before the second one is
    // sent.
    QTest::qWait(100);
    model.loadHosStatus(2);
    QVERIFY(changed.wait(5000));
    QCOMPARE(model.eldLog()->location(), QStringLiteral("New truck"));
    // The slow reply is due about 600 ms after the first request. With the 100 ms above and this
    // second it is certain to have come, so the unchanged count proves that it was dropped and not
    // just late.
    QTest::qWait(1000);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.eldLog()->location(), QStringLiteral("New truck"));
}

void TestDriverModel::credentials()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The first demo truck's provider is the demo ELD account.
    const StandInServer::Reply trucks = server->call(
        "GET", QStringLiteral("trucks/list?fields=id&sort=id||ASC&limit=1"), {},
        StandInServer::sessionHeaders(server->signIn(QString::fromLatin1(StandInServer::kAdministrator),
                                                     server->demoPassword(),
                                                     QString::fromLatin1(StandInServer::kFreightTenant))));
    // Takes the id of the first item in the list. Should a part of the reply be missing, the chain
    // ends in 0, loadHosStatus() then asks for nothing, and the wait below fails.
    const uint truck = uint(trucks.object().value("items").toArray().first().toObject().value("id").toInteger());
    EldLogModel model;
    QSignalSpy changed(&model, &EldLogModel::eldLogChanged);
    model.loadHosStatus(truck);
    QVERIFY(changed.wait(5000));
    EldLog *log = model.eldLog();
    QVERIFY(log);
    // Without a provider id there would be no account to ask for; the path of the request further
    // down ends in this number.
    QVERIFY(log->providerId() > 0);

    // The account's access data, its password deciphered.
    QSignalSpy received(log, &EldLog::loginInfoReceived);
    // The answer comes as a signal with four arguments and is not stored where the test could read
    // it. The checks below use them by position: 0 is the name, 2 the login and 3 the password.
    log->retrieveLoginInfo();
    QVERIFY(received.wait(5000));
    QCOMPARE(server->journal(QStringLiteral("main/rovilo-view/%1").arg(log->providerId())).size(), 1);
    QCOMPARE(received.first().at(1).toString(), QString());
    QCOMPARE(received.first().at(2).toString(), QStringLiteral("fleet@northwind.example"));
    QVERIFY(!received.first().at(3).toString().isEmpty());

    // A password too short to hold a value reads as none; a refused request says nothing.
    server->script("GET", QStringLiteral("main/rovilo-view/*"),
                   {answer(200, QJsonObject{{"name", "Short"}, {"host", "h"}, {"login", "l"},
                                            {"password", QString::fromLatin1(QByteArray(32, 'x').toBase64())}}),
                    answer(403, QJsonObject{{"message", "no right"}})});
    log->retrieveLoginInfo();
    QVERIFY(received.wait(5000));
    QCOMPARE(received.last().at(0).toString(), QStringLiteral("Short"));
    QCOMPARE(received.last().at(3).toString(), QString());
    log->retrieveLoginInfo();
    // A refusal sends no signal, so there is nothing to wait for. After a fixed pause the count
    // must still be 2, one for the demo account and one for the scripted short reply.
    QTest::qWait(300);
    QCOMPARE(received.count(), 2);
}

// A charge may be linked to a claim, a maintenance record or an order, and the link limits its
// types. A claim leaves only deductions (1), a maintenance record also reimbursements (2), and an
// order all three. "kept" is the type afterwards: the old one if it is still offered, otherwise 0.
void TestDriverModel::chargeTypes_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<uint>("type");
    QTest::addColumn<QList<uint>>("offered");
    QTest::addColumn<uint>("kept");
    QTest::newRow("no link, earnings") << "" << 3u << QList<uint>{1, 2, 3} << 3u;
    QTest::newRow("claim, deduction") << "claimId" << 1u << QList<uint>{1} << 1u;
    QTest::newRow("claim, earnings") << "claimId" << 3u << QList<uint>{1} << 0u;
    QTest::newRow("claim, reimbursement") << "claimId" << 2u << QList<uint>{1} << 0u;
    QTest::newRow("maintenance, reimbursement") << "maintenanceId" << 2u << QList<uint>{1, 2} << 2u;
    QTest::newRow("maintenance, earnings") << "maintenanceId" << 3u << QList<uint>{1, 2} << 0u;
    QTest::newRow("order, earnings") << "orderId" << 3u << QList<uint>{1, 2, 3} << 3u;
}

// The type is chosen first and the link set afterwards, so the setter of the link has to correct a
// choice that was valid until then.
void TestDriverModel::chargeTypes()
{
    QFETCH(QString, link);
    QFETCH(uint, type);
    QFETCH(QList<uint>, offered);
    QFETCH(uint, kept);
    DriverChargeModel model;
    QCOMPARE(comboValues(model.typesModel()), (QList<uint>{1, 2, 3}));
    // Before a type is filled in, the list of subtypes holds just the blank choice with value 0,
    // so a combo box bound to it has a row for the default.
    QCOMPARE(comboValues(model.subtypesModel()), QList<uint>{0});
    QCOMPARE(model.subtypesModel()->index(0, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));
    model.setType(type);
    if (!link.isEmpty())
        QVERIFY(model.setProperty(link.toLatin1().constData(), QStringLiteral("12")));
    QCOMPARE(comboValues(model.typesModel()), offered);
    QCOMPARE(model.type(), kept);
    // Clearing the link offers every type again, and a 0 id is no link.
    if (!link.isEmpty()) {
        // Writing "0" takes the link away: it reads back empty and the full list of types returns.
        // Whether a type dropped earlier comes back is not asked.
        QVERIFY(model.setProperty(link.toLatin1().constData(), QStringLiteral("0")));
        QCOMPARE(model.property(link.toLatin1().constData()).toString(), QString());
        QCOMPARE(comboValues(model.typesModel()), (QList<uint>{1, 2, 3}));
    }
}

// fillSubtype() builds the list of subtypes for the current type. setType() alone does not count
// as enough here; each step calls both. A chosen subtype survives if the new type offers it and is
// set to 0 if not.
void TestDriverModel::chargeSubtypes()
{
    DriverChargeModel model;
    QSignalSpy changed(&model, &DriverChargeModel::subtypeChanged);
    model.setType(1);
    model.fillSubtype();
    QCOMPARE(comboRows(model.subtypesModel()),
             (QStringList{" =0", "Escrow/Security Deposit=2", "Advance=5"}));
    // Subtype 2 is offered for types 1 and 2, so it survives the first change of type. Type 3
    // offers 5 but not 2, and there it falls back to 0.
    model.setSubtype(2);
    model.setType(2);
    model.fillSubtype();
    QCOMPARE(comboRows(model.subtypesModel()), (QStringList{" =0", "Escrow/Security Deposit=2"}));
    QCOMPARE(model.subtype(), 2u);
    model.setType(3);
    model.fillSubtype();
    QCOMPARE(comboRows(model.subtypesModel()), (QStringList{" =0", "Advance=5"}));
    QCOMPARE(model.subtype(), 0u);
    // At least two changes were announced: from 0 to 2 by the setter and from 2 to 0 by the fill
    // for type 3. The exact number is left open.
    QVERIFY(changed.count() >= 2);
    // Type 0 is no type, and only the blank subtype remains.
    model.setType(0);
    model.fillSubtype();
    QCOMPARE(comboRows(model.subtypesModel()), QStringList{" =0"});
}

// The page that opens the charge decides which right is needed to edit it. Each page accepts its
// own right and not the neighbour's: a charge editor can change a charge on the driver page but
// not on the claim page.
void TestDriverModel::chargePageRight_data()
{
    QTest::addColumn<uint>("page");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("readOnly");
    using R = RightsChecker;
    using P = DriverChargeModel;
    // With no page, or one that is not known, the charge is read-only even for an administrator.
    // There is no right to ask for, and the cautious answer is taken.
    QTest::newRow("none, administrator") << uint(P::None) << QList<int>{} << true << true;
    QTest::newRow("unknown page, administrator") << 9u << QList<int>{} << true << true;
    QTest::newRow("driver, administrator") << uint(P::Driver) << QList<int>{} << true << false;
    QTest::newRow("driver, charge editor") << uint(P::Driver) << QList<int>{R::DriverChargesEdit} << false << false;
    QTest::newRow("driver, order editor") << uint(P::Driver) << QList<int>{R::OrderEdit} << false << true;
    QTest::newRow("claim, claim editor") << uint(P::Claim) << QList<int>{R::ClaimEdit} << false << false;
    QTest::newRow("claim, charge editor") << uint(P::Claim) << QList<int>{R::DriverChargesEdit} << false << true;
    QTest::newRow("order, order editor") << uint(P::Order) << QList<int>{R::OrderEdit} << false << false;
    // The right to extra pay is not the right to edit the order, so the charge stays closed on the
    // order page.
    QTest::newRow("order, extra pay only") << uint(P::Order) << QList<int>{R::OrderExtraPay} << false << true;
    QTest::newRow("maintenance") << uint(P::Maintenance) << QList<int>{R::MaintenanceEdit} << false << false;
    QTest::newRow("settlement") << uint(P::Settlement) << QList<int>{R::Settlements} << false << false;
    QTest::newRow("settlement, without") << uint(P::Settlement) << QList<int>{R::DriverChargesEdit} << false << true;
}

// Sets the page under the given rights and checks both the decision and the order in which it is
// announced.
void TestDriverModel::chargePageRight()
{
    QFETCH(uint, page);
    QFETCH(QList<int>, rights);
    QFETCH(bool, admin);
    QFETCH(bool, readOnly);
    grantRights(rights, admin ? RightsChecker::AdministratorType : 1);
    DriverChargeModel model;
    // A new model is opened by no page; start elsewhere to see the change to None.
    if (page == DriverChargeModel::None)
        model.setPage(DriverChargeModel::Driver);
    // Two different signals write into one list, which keeps their order relative to each other.
    // Two separate spies would give the counts but not show which came first.
    QStringList order;
    connect(&model, &EditModel::loaded, this, [&](bool reconnect) { order.append(QStringLiteral("loaded:%1").arg(reconnect)); });
    connect(&model, &DriverChargeModel::pageChanged, this, [&] { order.append(QStringLiteral("page")); });
    model.setPage(page);
    // loaded(true) has to come before the page change. Whoever reacts to the page change then
    // finds the read-only state already settled.
    QCOMPARE(order, (QStringList{"loaded:1", "page"}));
    QCOMPARE(model.readOnly(), readOnly);
    // The same page again changes nothing.
    model.setPage(page);
    QCOMPARE(order.size(), 2);
}

// Each row adds fields to one base record. "emitted" lists the partial locks announced during the
// load, as "charge:1" or "account:0", in their order. A charge that is read-only as a whole
// announces no partial locks.
void TestDriverModel::chargeReadOnlyDecision_data()
{
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("emitted");
    using R = RightsChecker;
    const QList<int> editor{R::DriverChargesEdit};
    QTest::newRow("plain") << QJsonObject{} << editor << false << "";
    // The negative settlement closes the whole charge. It goes before the ordinary settlement in
    // the same record, which alone would lock just a part and announce it.
    QTest::newRow("negative settlement") << QJsonObject{{"negativeSettlementId", 4}, {"settlementId", 3}} << editor
                                         << true << "";
    QTest::newRow("no page right") << QJsonObject{} << QList<int>{R::OrderEdit} << true << "";
    QTest::newRow("completed order, by name") << QJsonObject{{"order", QJsonObject{{"status", "Completed"}}}}
                                              << editor << true << "";
    // The status may come as a name or as a number, and 5 must lock the charge in the same way as
    // "Completed" does.
    QTest::newRow("completed order, by number") << QJsonObject{{"order", QJsonObject{{"status", 5}}}} << editor
                                                << true << "";
    QTest::newRow("invoiced order") << QJsonObject{{"order", QJsonObject{{"status", "Invoiced"}}}} << editor << true
                                    << "";
    // The extra right lifts the lock that an invoiced order puts on the charge. The page's own
    // right is still needed, so both are granted.
    QTest::newRow("invoiced order, final data right") << QJsonObject{{"order", QJsonObject{{"status", 4}}}}
                                                      << QList<int>{R::DriverChargesEdit, R::OrderEditFinalData}
                                                      << false << "";
    // A status name that is not known does not lock anything.
    QTest::newRow("unknown status") << QJsonObject{{"order", QJsonObject{{"status", "Archived"}}}} << editor << false
                                    << "";
    // A settled charge stays open as a form, but its charge part is locked. The account may still
    // be changed as long as the record has not been exported, hence "account:0" after "charge:1".
    QTest::newRow("settled, not exported") << QJsonObject{{"settlementId", 3}} << editor << false
                                           << "charge:1 account:0";
    // With the export flag from the server the account is not released: just the lock on the
    // charge part is announced.
    QTest::newRow("settled, exported") << QJsonObject{{"settlementId", 3},
                                                      {"extraData", QJsonObject{{"QBListID", true}}}}
                                       << editor << false << "charge:1";
    // The order's lock is decided first. The charge is closed as a whole, so the settlement adds
    // no partial signals.
    QTest::newRow("completed and settled") << QJsonObject{{"settlementId", 3},
                                                          {"order", QJsonObject{{"status", "Completed"}}}}
                                           << editor << true << "";
}

void TestDriverModel::chargeReadOnlyDecision()
{
    QFETCH(QJsonObject, fields);
    QFETCH(QList<int>, rights);
    QFETCH(bool, readOnly);
    QFETCH(QString, emitted);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    grantRights(rights);
    // A plain deduction that nothing locks. What a row of the data adds is then the only reason
    // for a different result.
    QJsonObject row{{"id", 7}, {"driverId", 1}, {"type", "Deduction"}, {"subtype", "None"}, {"rate", 10.0},
                    {"description", "Fixed"}, {"date", "2026-03-01"}};
    // insert() overwrites equal keys, so a row could also change a field of the base record and
    // not only add to it.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        row.insert(it.key(), it.value());
    server->script("GET", QStringLiteral("drivers/1/charges/7"), {answer(200, QJsonArray{row})});
    DriverChargeModel model;
    // The page has to be set before the load, because its right is part of the decision. Without a
    // page the charge would be read-only in all the rows.
    model.setPage(DriverChargeModel::Driver);
    model.setDriverId(QStringLiteral("1"));
    QStringList seen;
    // Connected before the load, as the signals are sent while the record is being taken over.
    connect(&model, &DriverChargeModel::readOnlyCharge, this, [&](bool on) { seen.append(QStringLiteral("charge:%1").arg(on)); });
    connect(&model, &DriverChargeModel::readOnlyAccount, this, [&](bool on) { seen.append(QStringLiteral("account:%1").arg(on)); });
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    QCOMPARE(model.errorText(), QString());
    QCOMPARE(model.readOnly(), readOnly);
    // With no signal the list is empty and joins to an empty string, which matches the rows that
    // expect none.
    QCOMPARE(seen.join(QLatin1Char(' ')), emitted);
}

// One model goes through four loads: a record, the same record again, a new one, and one with
// unknown names. The later loads show what is reused, what is reset and what stays, so their order
// is part of the test.
void TestDriverModel::chargeLoad()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    const QJsonObject row{{"id", 7}, {"driverId", 1}, {"type", "Reimbursement"}, {"subtype", "EquipmentLeasingMiles"},
                          {"rate", 120.5}, {"mileage", 310.5}, {"engineHours", 12}, {"description", "Lease"},
                          {"date", "2026-03-01"}, {"accountId", 0}, {"recurringChargeId", 5}, {"chargesCodeId", "0"},
                          {"ownerCharge", true}, {"claimId", 0}, {"orderId", 0}, {"maintenanceId", 0},
                          {"account", QJsonObject{{"companyId", 2}}},
                          {"driver", QJsonObject{{"payToOwnerId", 9}}},
                          {"driverGroups", QJsonArray{QJsonObject{{"id", 2}}}}};
    server->script("GET", QStringLiteral("drivers/1/charges/7"), {answer(200, QJsonArray{row})}, true);
    // The driver's own groups answer after the record: they must not replace the record's.
    QJsonObject lateDriver = answer(200, QJsonArray{QJsonObject{{"id", 1}, {"driverGroups", QJsonArray{QJsonObject{{"id", 3}}}}}});
    // The record names group 2 and the driver's own reply group 3. The delay makes the driver's
    // reply come last, which is the order in which it could wrongly overwrite the record's groups.
    lateDriver.insert("delayMs", 300);
    server->script("GET", QStringLiteral("drivers/1"), {lateDriver});
    DriverChargeModel model;
    model.setPage(DriverChargeModel::Driver);
    model.setDriverId(QStringLiteral("1"));
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    // Longer than the 300 ms delay, so the driver's reply has arrived when the groups are
    // compared.
    QTest::qWait(500);
    QCOMPARE(model.errorText(), QString());
    // The record holds names and the model numbers: "Reimbursement" becomes 2 and
    // "EquipmentLeasingMiles" becomes 1.
    QCOMPARE(model.type(), 2u);
    QCOMPARE(model.subtype(), 1u);
    QCOMPARE(model.rate(), 120.5);
    QCOMPARE(model.mileage(), 310.5);
    QCOMPARE(model.engineHours(), 12);
    QCOMPARE(model.date(), QDate(2026, 3, 1));
    // The record has no field for the invoicing company; the 2 comes from the company id inside
    // its account object.
    QCOMPARE(model.invoicingCompany(), QStringLiteral("2"));
    QCOMPARE(model.recurringChargeId(), QStringLiteral("5"));
    // "0" ids read back empty.
    QCOMPARE(model.accountId(), QString());
    QCOMPARE(model.chargesCodeId(), QString());
    QCOMPARE(model.claimId(), QString());
    QVERIFY(model.ownerCharge());
    // The owner's charge can be chosen because the driver in the reply has an owner to pay, id 9.
    QVERIFY(model.ownerChargeEnabled());
    QCOMPARE(model.driverGroupsModel()->checkedValues(), QVariantList{2});
    // A subtype the type does not offer is added, once, with its name.
    QCOMPARE(comboRows(model.subtypesModel()), (QStringList{" =0", "Equipment Leasing (per miles)=1"}));
    const QJsonArray requests = server->journal(QStringLiteral("drivers/1/charges/7"), "GET");
    QCOMPARE(requests.size(), 1);
    const QList<QPair<QString, QString>> query = StandInServer::queryOf(requests.first());
    // The request must ask for the extra data. The decision about the account lock reads its
    // export flag from there.
    QVERIFY(query.contains(qMakePair(QStringLiteral("extraData"), QStringLiteral("true"))));

    // A second load in the same model asks for the groups no more.
    QVERIFY(loadAndSettle(model, QStringLiteral("7")));
    // The subtype that was added for the first load is not added a second time.
    QCOMPARE(comboRows(model.subtypesModel()), (QStringList{" =0", "Equipment Leasing (per miles)=1"}));
    QCOMPARE(server->journal(QStringLiteral("drivers/groups")).size(), 1);

    // A new record: a deduction with the blank subtype and the company's invoicing company.
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(model.type(), 1u);
    QCOMPARE(model.subtype(), 0u);
    QCOMPARE(model.rate(), 0.0);
    QCOMPARE(model.recurringChargeId(), QString());
    // The driver, the page and the mileage survive the change to a new record, while the rate and
    // the link to the recurring charge are cleared. A new charge is thus still made for the same
    // driver and under the same right.
    QCOMPARE(model.driverId(), QStringLiteral("1"));
    QCOMPARE(model.page(), uint(DriverChargeModel::Driver));
    QCOMPARE(model.mileage(), 310.5);

    // Unknown names match no row and add none.
    QJsonObject odd = row;
    odd.insert("type", "Bonus");
    odd.insert("subtype", "Rebate");
    server->script("GET", QStringLiteral("drivers/1/charges/8"), {answer(200, QJsonArray{odd})});
    QVERIFY(loadAndSettle(model, QStringLiteral("8")));
    // Still three types: an unknown name adds no row. The model's type and subtype then match no
    // row, so a combo box shows no choice instead of a wrong one.
    QCOMPARE(model.typesModel()->rowCount(), 3);
    QCOMPARE(comboValues(model.typesModel()).contains(model.type()), false);
    QCOMPARE(comboValues(model.subtypesModel()).contains(model.subtype()), false);
}

// The groups are fetched as part of the first load. If that fails, the record must still open with
// an error message, and the next load has to try the groups again.
void TestDriverModel::chargeGroupsRetried()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    server->script("GET", QStringLiteral("drivers/groups"), {answer(500, QJsonObject{{"message", "groups down"}})});
    DriverChargeModel model;
    model.setPage(DriverChargeModel::Driver);
    QSignalSpy errors(&model, &EditModel::error);
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(errors.count(), 1);
    // The message of the server reaches the user as it is.
    QCOMPARE(errors.first().first().toString(), QStringLiteral("groups down"));
    QCOMPARE(model.driverGroupsModel()->rowCount(), 0);
    QVERIFY(loadAndSettle(model, QString()));
    QCOMPARE(server->journal(QStringLiteral("drivers/groups")).size(), 2);
    QVERIFY(model.driverGroupsModel()->rowCount() > 0);
}

// Lists the exact keys of the body that is sent. The links to a claim, a maintenance record and an
// order, and the mileage, are fixed when a charge is made and left out of a change. The order's
// link needs the right to extra pay on top.
void TestDriverModel::chargeBody_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("extraPay");
    QTest::addColumn<QStringList>("keys");
    const QStringList always{"accountId", "chargesCodeId", "date", "description", "driverGroups", "driverId",
                             "ownerCharge", "rate", "subtype", "type"};
    QTest::newRow("new, with extra pay") << true << true
                                         << always + QStringList{"claimId", "maintenanceId", "mileage", "orderId"};
    QTest::newRow("new, without extra pay") << true << false
                                            << always + QStringList{"claimId", "maintenanceId", "mileage"};
    QTest::newRow("existing") << false << true << always;
}

// Saves a charge as a new or as an existing record and reads back what the server received. Both
// cases set the same fields, so the difference in the keys comes from the model and not from the
// test.
void TestDriverModel::chargeBody()
{
    QFETCH(bool, isNew);
    QFETCH(bool, extraPay);
    QFETCH(QStringList, keys);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    QList<int> rights{RightsChecker::DriverChargesEdit};
    if (extraPay)
        rights.append(RightsChecker::OrderExtraPay);
    grantRights(rights);
    const QJsonObject row{{"id", 7}, {"driverId", 1}, {"type", "Deduction"}, {"subtype", "None"}, {"rate", 10.0}};
    server->script("GET", QStringLiteral("drivers/1/charges/7"), {answer(200, QJsonArray{row})});
    // Any method and both addresses are covered, the collection for a POST and the record for a
    // PUT. The id 31 is what a new record has to take over.
    server->script("*", QStringLiteral("drivers/1/charges*"), {answer(200, QJsonObject{{"id", 31}})});
    DriverChargeModel model;
    model.setPage(DriverChargeModel::Driver);
    model.setDriverId(QStringLiteral("1"));
    QVERIFY(loadAndSettle(model, isNew ? QString() : QStringLiteral("7")));
    // The order is set in all three rows. When "orderId" is missing from the body, the cause is
    // the missing right or the existing record, and not an empty link.
    model.setOrderId(QStringLiteral("5"));
    model.setAccountId(QStringLiteral("0"));
    model.setType(3);
    model.setSubtype(5);
    model.setRate(42.5);
    model.setDescription(QStringLiteral("Bonus"));
    // Checks the first group of the loaded list by its value, whatever id it has, so the test does
    // not depend on the demo data's numbers.
    model.driverGroupsModel()->setCheckedValues({model.driverGroupsModel()->index(0, 0).data(MultiComboBoxModel::ValueRole)});
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QByteArray method = isNew ? "POST" : "PUT";
    const QJsonArray sent = server->journal(isNew ? QStringLiteral("drivers/1/charges") : QStringLiteral("drivers/1/charges/7"), method);
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(sent.first());
    QStringList sentKeys = body.keys();
    // QJsonObject returns its keys sorted, while the expected list is put together from two parts
    // and has to be sorted first.
    keys.sort();
    QCOMPARE(sentKeys, keys);
    // Numbers, not key names; an unset id as null.
    QCOMPARE(body.value("type").toInt(), 3);
    QCOMPARE(body.value("subtype").toInt(), 5);
    QVERIFY(body.value("accountId").isNull());
    QCOMPARE(body.value("driverId").toInt(), 1);
    QCOMPARE(body.value("driverGroups").toArray().size(), 1);
    // The groups are sent as objects with a numeric id, not as bare numbers and not with the id as
    // text.
    QVERIFY(body.value("driverGroups").toArray().first().toObject().value("id").isDouble());
    // After a POST the model holds the new id, so that a second save changes the record and does
    // not make another one.
    if (isNew)
        QCOMPARE(model.itemId(), QStringLiteral("31"));
}

void TestDriverModel::chargeSplit()
{
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    DriverChargeModel model;
    model.setPage(DriverChargeModel::Driver);
    model.setDriverId(QStringLiteral("1"));
    QVERIFY(loadAndSettle(model, QString()));
    model.setRate(100);
    model.setDate(QDate(2026, 4, 5));
    model.setDescription(QStringLiteral("To split"));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    // Kept to show later that the editor still holds the original charge and has not moved to the
    // part split off.
    const QString id = model.itemId();
    QVERIFY(!id.isEmpty());

    // The spies start after the first save, so their counts belong to the two splits alone.
    QSignalSpy saved(&model, &EditModel::saved);
    QSignalSpy errors(&model, &EditModel::error);
    model.splitCharge(40);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().first().toBool(), true);
    // 100 less the 40 split off leaves 60 in the open charge, and the model shows this without
    // another load by the caller.
    QCOMPARE(model.rate(), 60.0);
    QCOMPARE(model.itemId(), id);
    QCOMPARE(errors.count(), 0);

    // Splitting off the whole rest is refused and said so; nothing changes.
    model.splitCharge(60);
    // The rest is 60 and 60 is to be split off, which would leave a charge of 0. The error
    // arrives, no further save is announced, and the rate stays.
    QVERIFY(errors.wait(10000));
    QVERIFY(!errors.first().first().toString().isEmpty());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(model.rate(), 60.0);
}

// "fields" uses the property names of the editor and "keys" the names in the body, which differ:
// "from" is sent as "dateFrom". The time off ends before it starts, 1 May against 4 May, and is
// expected to be saved and read back just so. The keys must be listed in alphabetical order.
void TestDriverModel::subEditors_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("time off") << "driver_pto" << "pto"
                              << QVariantMap{{"from", QDate(2026, 5, 4)}, {"to", QDate(2026, 5, 1)},
                                             {"comments", "Family visit"}}
                              << QStringList{"comments", "dateFrom", "dateTo", "driverId"};
    QTest::newRow("inventory") << "driver_inventory" << "inventory"
                               << QVariantMap{{"name", "CHAINS"}, {"date", QDate(2026, 5, 2)}, {"quantity", 4u},
                                              {"comments", "Winter set"}}
                               << QStringList{"comments", "date", "driverId", "name", "quantity"};
}

// One body for both small editors, which are made by name and used through their properties. It
// goes through the whole life of a record: empty form, first save, change, and reading by a second
// editor.
void TestDriverModel::subEditors()
{
    QFETCH(QString, editor);
    QFETCH(QString, collection);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, keys);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    std::unique_ptr<EditModel> model(EditFactory::model(editor, nullptr));
    QVERIFY(model);
    // The driver has to be known before the first load, because the address of the record begins
    // with it.
    QVERIFY(model->setProperty("driverId", QStringLiteral("1")));
    QVERIFY(loadAndSettle(*model, QString()));
    if (editor == u"driver_inventory") {
        // A new item: today's server date, one piece, nothing else.
        QCOMPARE(model->property("date").toDate(), DateHelper::currentServerDate());
        QCOMPARE(model->property("quantity").toUInt(), 1u);
    } else {
        QVERIFY(!model->property("from").toDate().isValid());
        QVERIFY(!model->property("to").toDate().isValid());
    }
    for (auto it = fields.begin(); it != fields.end(); ++it)
        QVERIFY(model->setProperty(it.key().toLatin1().constData(), it.value()));
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    // The id was given by the server with the first save; it is needed for the address of the
    // change and for reading the record again.
    const QString id = model->itemId();
    QVERIFY(!id.isEmpty());
    // A second save of the same record is a PUT, still naming the driver.
    QVERIFY(model->setProperty("comments", QStringLiteral("Changed")));
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    const QString path = QStringLiteral("drivers/1/%1").arg(collection);
    // One POST in total. A second one would mean that the change had made another record.
    QCOMPARE(server->journal(path, "POST").size(), 1);
    const QJsonArray puts = server->journal(path + QLatin1Char('/') + id, "PUT");
    QCOMPARE(puts.size(), 1);
    QJsonObject body = StandInServer::bodyOf(puts.first());
    QStringList sentKeys = body.keys();
    // No sorting is needed here as in chargeBody(): the data rows already have the order in which
    // QJsonObject returns its keys.
    QCOMPARE(sentKeys, keys);
    QCOMPARE(body.value("driverId").toInt(), 1);

    // A fresh editor reads the record back.
    std::unique_ptr<EditModel> again(EditFactory::model(editor, nullptr));
    again->setProperty("driverId", QStringLiteral("1"));
    QVERIFY(loadAndSettle(*again, id));
    QCOMPARE(again->errorText(), QString());
    // The expectation follows the second save. All other fields must come back as they were first
    // written, which also shows that the change did not drop them.
    fields.insert(QStringLiteral("comments"), QStringLiteral("Changed"));
    for (auto it = fields.begin(); it != fields.end(); ++it)
        QCOMPARE(again->property(it.key().toLatin1().constData()), it.value());
}

// The three editors that read a record through its driver, each with an id the server does not
// have.
void TestDriverModel::subEditorNotFound_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("path");
    QTest::newRow("time off") << "driver_pto" << "drivers/1/pto/404";
    QTest::newRow("inventory") << "driver_inventory" << "drivers/1/inventory/404";
    QTest::newRow("charge") << "driver_charges" << "drivers/1/charges/404";
}

void TestDriverModel::subEditorNotFound()
{
    QFETCH(QString, editor);
    QFETCH(QString, path);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    // The server does not answer with an error here: the status is 200 and the list is empty. The
    // editor itself has to take the empty list as "not found".
    server->script("GET", path, {answer(200, QJsonArray{})});
    std::unique_ptr<EditModel> model(EditFactory::model(editor, nullptr));
    model->setProperty("driverId", QStringLiteral("1"));
    // The load counts as finished although there is no record; what went wrong can be seen in the
    // error text alone.
    QVERIFY(loadAndSettle(*model, QStringLiteral("404")));
    QCOMPARE(model->errorText(), QStringLiteral("Not found!"));
}

// An empty id and "0" are both no driver. Together the rows cover the three editors, not each
// editor with both ids.
void TestDriverModel::subEditorWithoutDriver_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("driver");
    QTest::newRow("time off, none") << "driver_pto" << "";
    QTest::newRow("inventory, 0") << "driver_inventory" << "0";
    QTest::newRow("charge, 0") << "driver_charges" << "0";
}

void TestDriverModel::subEditorWithoutDriver()
{
    QFETCH(QString, editor);
    QFETCH(QString, driver);
    ClientSession session(*server);
    QVERIFY(session.signIn(*server));
    std::unique_ptr<EditModel> model(EditFactory::model(editor, nullptr));
    // Only the charge editor needs a page. On an object without such a property setProperty() just
    // stores a dynamic one, so the line does no harm to the other two.
    model->setProperty("page", uint(DriverChargeModel::Driver));
    model->setProperty("driverId", driver);
    QCOMPARE(model->property("driverId").toString(), QString());
    QVERIFY(loadAndSettle(*model, QStringLiteral("5")));
    QVERIFY(!model->errorText().isEmpty());
    // Starts as true, so the check after the save passes only when the save has really reported
    // its failure.
    bool success = true;
    // An empty form can be opened without a driver, as this needs no address. It is the save that
    // must be refused, with a text for the user.
    QVERIFY(loadAndSettle(*model, QString()));
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(!success);
    QVERIFY(!model->errorText().isEmpty());
    // Nothing with an empty driver segment went out.
    QCOMPARE(server->journal(QStringLiteral("drivers//")).size(), 0);
    QCOMPARE(server->journal(QStringLiteral("drivers/0/")).size(), 0);
}

// Supplies main() with the application object and the event loop that the waits need. The class
// with Q_OBJECT is declared in this source file and not in a header, so the generated moc code has
// to be included after it.
QTEST_MAIN(TestDriverModel)
#include "tst_drivermodel.moc"
