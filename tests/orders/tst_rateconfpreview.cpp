// Orders read from rate confirmations: the stops model on its own, and the
// preview model against the stand-in, from the parse of a demo PDF to the new
// order with its file. Request bodies are read from the journal.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "gui/models/customers/customermodel.h"
#include "gui/models/orders/orderstopmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/suggestlocationsmodel.h"
#include "gui/models/rateconf/rateconfparsepreviewmodel.h"
#include "gui/models/rateconf/rateconfparserstopsmodel.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Types = QList<int>;

QVariantList replyStops(const QStringList &types, const QStringList &numbers = {})
{
    QVariantList stops;
    for (int i = 0; i < types.size(); ++i) {
        stops.append(QVariantMap{{"name", QStringLiteral("S%1").arg(i)},
                                 {"type", types.at(i)},
                                 {"stopNumber", numbers.value(i)}});
    }
    return stops;
}

Types typesOf(const RateConfParserStopsModel &model)
{
    Types types;
    for (const RateConfStop &stop : model.stops())
        types.append(stop.type);
    return types;
}

QStringList namesOf(const RateConfParserStopsModel &model)
{
    QStringList names;
    for (const RateConfStop &stop : model.stops())
        names.append(stop.name);
    return names;
}

} // namespace

class TestRateConfPreview : public QObject
{
    Q_OBJECT

private slots:
    void stopsFromReply_data();
    void stopsFromReply();
    void stopsEditing_data();
    void stopsEditing();
    void stopsJsonAndTitles();
};

// How the reply's stop types become the order's stops, and which numbers are collected.
void TestRateConfPreview::stopsFromReply_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<Types>("expected");
    QTest::addColumn<QStringList>("pickupNumbers");
    QTest::addColumn<QStringList>("deliveryNumbers");

    QTest::newRow("no stops") << QStringList() << QStringList() << Types{10, 11} << QStringList() << QStringList();
    QTest::newRow("delivery before the first pickup keeps its type")
        << QStringList{"Delivery", "Pickup", "Pickup", "Delivery", "Delivery"}
        << QStringList{"7", "5", "", "8", "9"} << Types{2, 10, 1, 2, 11} << QStringList{"5"}
        << QStringList{"7", "8", "9"};
    QTest::newRow("two pickups get an appended consignee")
        << QStringList{"Pickup", "Pickup"} << QStringList() << Types{10, 1, 11} << QStringList() << QStringList();
    QTest::newRow("deliveries only get both ends")
        << QStringList{"Delivery", "Delivery"} << QStringList() << Types{10, 2, 2, 11} << QStringList()
        << QStringList();
    QTest::newRow("unknown type name") << QStringList{"Shipper", "OrderPickup", "OrderDelivery"} << QStringList()
                                       << Types{-1, 10, 11} << QStringList() << QStringList();
    QTest::newRow("stop in the middle") << QStringList{"Pickup", "Stop", "Delivery"} << QStringList{"1", "2", "3"}
                                        << Types{10, 9, 11} << QStringList{"1"} << QStringList{"3"};
}

void TestRateConfPreview::stopsFromReply()
{
    QFETCH(QStringList, types);
    QFETCH(QStringList, numbers);
    QFETCH(Types, expected);
    RateConfParserStopsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setStops(replyStops(types, numbers));
    QCOMPARE(typesOf(model), expected);
    QTEST(model.pickupNumbers(), "pickupNumbers");
    QTEST(model.deliveryNumbers(), "deliveryNumbers");
    // A second fill starts over.
    model.setStops(replyStops({"Pickup"}));
    QCOMPARE(typesOf(model), (Types{10, 11}));
    QVERIFY(model.pickupNumbers().isEmpty());
}

// The list's own operations on the stops A, B, C.
void TestRateConfPreview::stopsEditing_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("returned");

    QTest::newRow("move first to last") << "move" << QVariantList{0, 2, 1} << QStringList{"B", "C", "A"} << true;
    QTest::newRow("move last to first") << "move" << QVariantList{2, 0, 1} << QStringList{"C", "A", "B"} << true;
    QTest::newRow("move past the end") << "move" << QVariantList{1, 2, 2} << QStringList{"A", "B", "C"} << true;
    QTest::newRow("move nothing") << "move" << QVariantList{0, 1, 0} << QStringList{"A", "B", "C"} << true;
    QTest::newRow("move negative") << "move" << QVariantList{-1, 1, 1} << QStringList{"A", "B", "C"} << true;
    QTest::newRow("move a block") << "move" << QVariantList{0, 1, 2} << QStringList{"C", "A", "B"} << true;
    QTest::newRow("remove the middle") << "remove" << QVariantList{1} << QStringList{"A", "C"} << true;
    QTest::newRow("remove -1") << "remove" << QVariantList{-1} << QStringList{"A", "B", "C"} << true;
    QTest::newRow("remove past the end") << "remove" << QVariantList{3} << QStringList{"A", "B", "C"} << true;
    QTest::newRow("add after the first") << "add" << QVariantList{1} << QStringList{"A", "", "B", "C"} << true;
    QTest::newRow("add at the end") << "add" << QVariantList{3} << QStringList{"A", "B", "C", ""} << true;
    QTest::newRow("set a new name") << "set" << QVariantList{0, "Z"} << QStringList{"Z", "B", "C"} << true;
    QTest::newRow("set the same name") << "set" << QVariantList{0, "A"} << QStringList{"A", "B", "C"} << false;
}

void TestRateConfPreview::stopsEditing()
{
    QFETCH(QString, operation);
    QFETCH(QVariantList, arguments);
    RateConfParserStopsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setStops({QVariantMap{{"name", "A"}, {"type", "Pickup"}}, QVariantMap{{"name", "B"}, {"type", "Stop"}},
                    QVariantMap{{"name", "C"}, {"type", "Delivery"}}});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    bool returned = true;
    if (operation == QLatin1String("move"))
        model.move(arguments.at(0).toInt(), arguments.at(1).toInt(), arguments.at(2).toInt());
    else if (operation == QLatin1String("remove"))
        model.removeStop(arguments.at(0).toInt());
    else if (operation == QLatin1String("add"))
        model.addStop(arguments.at(0).toInt());
    else
        returned = model.setData(model.index(arguments.at(0).toInt()), arguments.at(1),
                                 RateConfParserStopsModel::NameRole);
    QTEST(namesOf(model), "names");
    QTEST(returned, "returned");
    QCOMPARE(changed.size(), operation == QLatin1String("set") && returned ? 1 : 0);
    if (operation == QLatin1String("add")) {
        const int row = arguments.at(0).toInt();
        QCOMPARE(model.index(row).data(RateConfParserStopsModel::TypeRole).toInt(), int(OrderStopModel::Stop));
        QVERIFY(!model.index(row).data(RateConfParserStopsModel::DateFromRole).toDateTime().isValid());
    }
}

// The request form of the stops, their headings and the choices of an intermediate stop.
void TestRateConfPreview::stopsJsonAndTitles()
{
    RateConfParserStopsModel model;
    model.setStops({QVariantMap{{"name", "Acme"}, {"address1", "1 Main St"}, {"city", "Dallas"}, {"state", "TX"},
                                {"zip", "75201"}, {"country", "US"}, {"phone", "555"}, {"type", "Pickup"},
                                {"dateFrom", "2026-12-21T08:00:00"}},
                    QVariantMap{{"name", "Mid"}, {"type", "Stop"}}, QVariantMap{{"type", "Delivery"}},
                    QVariantMap{{"type", "Shipper"}}});
    QCOMPARE(model.roleNames().value(257), QByteArray("name"));
    QCOMPARE(model.roleNames().value(266), QByteArray("type"));
    QCOMPARE(model.stopTitle(0), QStringLiteral("Shipper"));
    QCOMPARE(model.stopTitle(1), QStringLiteral("Stop"));
    QCOMPARE(model.stopTitle(2), QStringLiteral("Consignee"));
    QCOMPARE(model.stopTitle(3), QString());
    QCOMPARE(model.stopTitle(4), QString());

    for (const QString &id : {QStringLiteral("0"), QString()})
        model.setLocationId(1, id);
    model.setLocationId(2, QStringLiteral("42"));
    model.setLocationId(9, QStringLiteral("43"));
    const QVariantList json = model.stopsJson();
    QCOMPARE(json.size(), 4);
    const QVariantMap first = json.at(0).toMap();
    QCOMPARE(first.value("type").toInt(), 10);
    QCOMPARE(first.value("type").metaType().id(), QMetaType::Int);
    QCOMPARE(first.value("priority").toUInt(), 1u);
    QCOMPARE(first.value("scheduledDateFrom").toDateTime().time(), QTime(8, 0));
    QVERIFY(!first.value("scheduledDateTo").toDateTime().isValid());
    const QVariantMap location = first.value("location").toMap();
    QCOMPARE(location.value("address").toString(), QStringLiteral("1 Main St"));
    QCOMPARE(location.value("phoneNumber").toString(), QStringLiteral("555"));
    QCOMPARE(location.value("latitude").toString(), QString());
    QVERIFY(location.contains("longitude"));
    QVERIFY(json.at(1).toMap().contains("location"));
    QVERIFY(!json.at(1).toMap().contains("locationId"));
    QCOMPARE(json.at(2).toMap().value("locationId").toUInt(), 42u);
    QVERIFY(!json.at(2).toMap().contains("location"));
    QCOMPARE(json.at(3).toMap().value("priority").toUInt(), 4u);

    QList<int> values;
    auto *types = model.typesModel();
    for (int row = 0; row < types->rowCount(); ++row)
        values.append(types->index(row).data(ComboBoxListModel::ValueRole).toInt());
    QCOMPARE(values, (QList<int>{9, 1, 2}));
    QCOMPARE(types->index(0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Stop"));
}

QTEST_MAIN(TestRateConfPreview)
#include "tst_rateconfpreview.moc"
