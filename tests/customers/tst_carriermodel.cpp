// The carrier editor against the stand-in: the record's texts, body and load, the
// accounting flag, the Macropoint field, the child tables, counters, deletes and
// orders filter; the settlement actions (send, view, download, e-mail date,
// delete); the carrier charge and insurance editors.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "fakeprocessor.h"
#include "gui/models/carriers/carrierchargemodel.h"
#include "gui/models/carriers/carriercontactmodel.h"
#include "gui/models/carriers/carrierinsurancemodel.h"
#include "gui/models/carriers/carriermodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "gui/models/tables/sqltablecolumn.h"
#include "gui/models/tables/tablefiltermodel.h"
#include "gui/models/tables/tablemodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// A carrier editor with an accounting processor, so that qbEnabled shows what the
// editor decided.
class AccountedCarrierModel : public CarrierModel
{
public:
    // Set in the constructor, so the processor is in place before the first load decides the flag.
    // Without it the model would use its own export prototype, as the plain model in
    // qbEnabledFollowsSaves does.
    AccountedCarrierModel() { setQbProcessor(new FakeProcessor); }
};

} // namespace

class TestCarrierModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Declared before the session and after the home. Members are destroyed in reverse order, so
    // the session built on this server goes first and the temporary home last.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Headers of a separate administrator sign-in. Direct calls to the server use them, so the
    // checks do not go through the client session under test.
    QList<StandInServer::Header> admin;
    QString carrier;      // the first demo carrier
    QString settlement;   // its settlement, with two files

    // Asks the server directly, past the models, to learn what it really stored. An empty body
    // object is sent as no body at all. Replies that are plain arrays, such as the carrier list,
    // are read through server->call and json().array() instead.
    QJsonObject call(const QByteArray &method, const QString &path, const QJsonObject &body = {}) const
    {
        QList<StandInServer::Header> headers = admin;
        headers.append(StandInServer::Header("Content-Type", "application/json"));
        return server->call(method, path, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson(), headers).object();
    }
    // The journal also returns entries whose path merely contains the given text, so this keeps
    // exact matches alone. For "carriers" it drops a request to "carriers/5/counters", which would
    // otherwise spoil the counts and the use of first().
    QJsonArray sent(const QString &path, const QByteArray &method) const
    {
        QJsonArray exact;
        for (const QJsonValue &entry : server->journal(path, method)) {
            if (entry.toObject().value("path").toString() == QStringLiteral("/api/app/") + path)
                exact.append(entry);
        }
        return exact;
    }
    // The journal holds a request body as text. Text that is empty or no JSON object gives an
    // empty object here, so a later value comparison fails instead of crashing.
    static QJsonObject bodyOf(const QJsonValue &entry)
    {
        return QJsonDocument::fromJson(entry.toObject().value("body").toString().toUtf8()).object();
    }
    // Changes the process-wide checker, so the rights outlast the test until init sets them again.
    // User type 4 can save a charge with no listed right, which is why init uses it; tests about
    // single rights switch to type 1, where the list decides.
    static void setRights(int userType, const QList<int> &rights)
    {
        RightsChecker::instance().setUserType(userType);
        RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
    }
    // Used to show that something does not happen: the event loop runs for 50 ms, so an unwanted
    // request or a second signal has time to appear before the count is checked. Things that must
    // happen are awaited with QTRY macros or the wait helpers instead.
    static void settle() { QTest::qWait(50); }

private slots:
    void initTestCase();
    void init();
    void texts();
    void newCarrierBody();
    void loadOrderAndBadValues();
    void qbEnabledFollowsSaves();
    void macropointVisibility();
    void tables_data();
    void tables();
    void counters_data();
    void counters();
    void deletes_data();
    void deletes();
    void ordersFilter();
    void sendSettlement();
    void sendFailures_data();
    void sendFailures();
    void sendOutlivedByNothing();
    void viewSettlement();
    void downloadSettlement();
    void downloadFailures();
    void emailSentDate();
    void deleteSettlement_data();
    void deleteSettlement();
    void chargeLoadAndReadOnly_data();
    void chargeLoadAndReadOnly();
    void newChargeBody();
    void chargeCompanyId();
    void insurance();
    void insuranceDefaultsAndNotFound();
    void carrierPageRoad();
};

// The client is prepared for the server before the first session is made in init. If a check here
// fails, QtTest runs none of the test functions, so they can rely on the carrier and settlement
// ids being set.
void TestCarrierModel::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(), QLatin1String(StandInServer::kFreightTenant)));
    QVERIFY(!admin.isEmpty());
    const QJsonArray carriers = server->call("GET", QStringLiteral("carriers"), {}, admin).json().array();
    QVERIFY(!carriers.isEmpty());
    carrier = QString::number(carriers.first().toObject().value("id").toInteger());
    // The child lists wrap their rows in "items", unlike the carrier list above, which is a plain
    // array. Taking the first row matters later: emailSentDate reads the first row again and
    // expects this settlement.
    const QJsonArray settlements = call("GET", QStringLiteral("carriers/%1/settlements/list").arg(carrier))
                                       .value("items").toArray();
    QVERIFY(!settlements.isEmpty());
    settlement = QString::number(settlements.first().toObject().value("id").toInteger());
}

void TestCarrierModel::init()
{
    // Destroys the old session first. With the assignment alone, make_unique would build the new
    // one while the old one still existed, since the right side is evaluated before the old
    // pointer is released.
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared after signing in, so the journal a test sees starts without the sign-in's own
    // requests.
    server->clearScripts();
    server->clearJournal();
    setRights(4, {});
}

void TestCarrierModel::texts()
{
    // Value 0 is the blank choice and gives a single space, not an empty text. Values outside 0 to
    // 3 give a null string. The insurance text differs: there 0 is already out of range and just 1
    // to 3 have a text.
    QCOMPARE(safetyRatingText(0), QStringLiteral(" "));
    QCOMPARE(safetyRatingText(3), QStringLiteral("Unsatisfactory"));
    QCOMPARE(safetyRatingText(4), QString());
    QCOMPARE(safetyRatingText(-1), QString());
    QCOMPARE(CarrierInsuranceModel::insuranceTypeText(1), QStringLiteral("Cargo Insurance"));
    QCOMPARE(CarrierInsuranceModel::insuranceTypeText(0), QString());
    QCOMPARE(CarrierInsuranceModel::insuranceTypeText(4), QString());

    CarrierModel carrierModel;
    ComboBoxListModel *ratings = carrierModel.safetyRatingModel();
    QStringList rows;
    for (int row = 0; row < ratings->rowCount(); ++row)
        rows.append(ratings->index(row).data(ComboBoxListModel::TextRole).toString());
    // The row number doubles as the enum value: row 3 is the text that safetyRatingText(3)
    // returned above. Reordering the list would therefore change which rating a page stores.
    QCOMPARE(rows, (QStringList{" ", "Satisfactory", "Conditional", "Unsatisfactory"}));
    CarrierInsuranceModel insurance;
    rows.clear();
    for (int row = 0; row < insurance.typesModel()->rowCount(); ++row)
        rows.append(insurance.typesModel()->index(row).data(ComboBoxListModel::TextRole).toString());
    QCOMPARE(rows, (QStringList{" ", "Cargo Insurance", "Liability Insurance", "Company Workers Insurance"}));
}

void TestCarrierModel::newCarrierBody()
{
    CarrierModel model;
    model.setName(QStringLiteral("NEW CARRIER"));
    bool success = false;
    // The return value says that the save came to an end, and success says how it ended, so both
    // are checked.
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonArray posts = sent(QStringLiteral("carriers"), "POST");
    QCOMPARE(posts.size(), 1);
    const QJsonObject body = bodyOf(posts.first());
    // Just the name was set, yet the body carries the full record. The count guards the whole set
    // of fields: adding or dropping one changes it and has to be a deliberate step.
    QCOMPARE(body.size(), 29);
    QCOMPARE(body.value("active"), QJsonValue(true));
    for (const char *flag : {"monitorIns", "certInsOnFile", "f1099", "creditApproved"})
        QCOMPARE(body.value(QLatin1String(flag)), QJsonValue(false));
    QCOMPARE(body.value("daysToPay"), QJsonValue(0));
    // The blank rating goes out as the word "None", while the list shows a space. Unset dates go
    // out as JSON null and not as an empty text.
    QCOMPARE(body.value("safetyRating"), QJsonValue("None"));
    for (const char *date : {"contractDate", "creditCheckDate", "safetyRatingDate"})
        QVERIFY2(body.value(QLatin1String(date)).isNull(), date);
    QVERIFY(body.contains("macropointId"));
    // The model takes over the id from the reply, so another save would update this carrier
    // instead of creating a second one. The direct GET that follows shows the record was stored.
    QVERIFY(!model.isNew());
    QCOMPARE(call("GET", QStringLiteral("carriers/") + model.itemId()).value("name").toString(), QStringLiteral("NEW CARRIER"));
}

void TestCarrierModel::loadOrderAndBadValues()
{
    server->script("GET", QStringLiteral("carriers/777"),
                   {answer(200, QJsonObject{{"id", 777}, {"name", "ODD"}, {"zip", "60601"}, {"safetyRating", "Good"},
                                            {"daysToPay", "-5"}, {"contractDate", "2024-13-40"}, {"macropointId", "MP9"},
                                            {"monitorIns", true}})});
    server->script("PUT", QStringLiteral("carriers/777"), {answer(200, QJsonObject{{"id", 777}})});
    AccountedCarrierModel model;
    QStringList order;
    connect(&model, &EditModel::qbEnabledChanged, this, [&] { order.append("qbEnabled"); });
    connect(&model, &CarrierModel::zipChanged, this, [&] { order.append("zip"); });
    connect(&model, &EditModel::dataChanged, this, [&] { order.append("data"); });
    connect(&model, &EditModel::loaded, this, [&] { order.append("loaded"); });
    QVERIFY(loadAndSettle(model, QStringLiteral("777")));
    // loaded comes last, so a listener that reads the model on that signal finds the flag, the zip
    // and the other fields already updated.
    QCOMPARE(order, (QStringList{"qbEnabled", "zip", "data", "loaded"}));
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));
    // Bad values fall back without failing the load: the unknown word "Good" becomes -1, the text
    // "-5" becomes 0 instead of wrapping to a huge unsigned number, and month 13 gives a null
    // date.
    QCOMPARE(int(model.safetyRating()), -1);
    QCOMPARE(model.daysToPay(), 0u);
    QVERIFY(model.contractDate().isNull());
    QCOMPARE(model.macropointCarrierId(), QStringLiteral("MP9"));
    QVERIFY(model.monitor());

    // A rating this client cannot name goes back unchanged.
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(bodyOf(sent(QStringLiteral("carriers/777"), "PUT").first()).value("safetyRating"), QJsonValue("Good"));

    // zip announces itself only, and only on a change.
    QSignalSpy zip(&model, &CarrierModel::zipChanged);
    QSignalSpy data(&model, &EditModel::dataChanged);
    // Equal to the loaded value, so this call is silent; the next one differs and accounts for the
    // single signal.
    model.setZip(QStringLiteral("60601"));
    model.setZip(QStringLiteral("60602"));
    QCOMPARE(zip.count(), 1);
    QCOMPARE(data.count(), 0);
}

void TestCarrierModel::qbEnabledFollowsSaves()
{
    AccountedCarrierModel model;
    QVERIFY(loadAndSettle(model, carrier));
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));
    server->script("PUT", QStringLiteral("carriers/") + carrier, {answer(500, QJsonObject{{"message", "Disk full"}})});
    bool success = true;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(model.errorText(), QStringLiteral("Disk full"));
    QCOMPARE(model.qbEnabled(), 0);
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(success);
    QCOMPARE(model.qbEnabled(), int(EditModel::QBAll));

    // The editor's own prototype is the carriers' export.
    CarrierModel plain;
    QVERIFY(plain.qbProcessor());
    // The class is named through its meta-object, so the test needs no header for it.
    QCOMPARE(QString::fromLatin1(plain.qbProcessor()->metaObject()->className()), QStringLiteral("QBCarriersProcessor"));
}

void TestCarrierModel::macropointVisibility()
{
    ConfigurationManager &config = ConfigurationManager::instance();
    // Stored before the model is built, because the constructor reads the setting. Later changes
    // reach the model through configChanged.
    config.setValue(ConfigurationManager::MacropointEnabled, QStringLiteral("1"), 0, true);
    CarrierModel model;
    QVERIFY(model.macropointCarrierIdVisible());
    QSignalSpy changed(&model, &CarrierModel::macropointCarrierIdVisibleChanged);
    // The signal is emitted by hand, which leaves the stored setting alone and tests the model's
    // handler by itself. The value equals the current state, so the model must not announce a
    // change.
    emit config.configChanged(ConfigurationManager::MacropointEnabled, QStringLiteral("1"), 0);
    QCOMPARE(changed.count(), 0);
    // Any company's value counts.
    emit config.configChanged(ConfigurationManager::MacropointEnabled, QStringLiteral("0"), 7);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!model.macropointCarrierIdVisible());
    // A different setting must leave the field as it is, so the handler has to look at the key and
    // not just at the value.
    emit config.configChanged(ConfigurationManager::FourkitesEnabled, QStringLiteral("1"), 0);
    QCOMPARE(changed.count(), 1);
    // The hand-made signals did not store anything, so the value is written here for the new model
    // below to read. It also leaves the shared configuration switched off for the tests that
    // follow.
    config.setValue(ConfigurationManager::MacropointEnabled, QStringLiteral("0"), 0, true);
    QVERIFY(!CarrierModel().macropointCarrierIdVisible());
}

void TestCarrierModel::tables_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<QStringList>("columns");

    // Packs one column into a text so that a whole table compares as a string list and a failure
    // shows the differing column. The id column, for example, ends in "|1|13|2": alignment, flags,
    // and the precision 2 that is the same for all columns here.
    const auto col = [](const char *name, const char *title, int width, SqlTableColumn::Type type, int alignment,
                        int flags) {
        return QStringLiteral("%1|%2|%3|%4|%5|%6|2").arg(QLatin1String(name), QLatin1String(title)).arg(width).arg(int(type)).arg(alignment).arg(flags);
    };
    using T = SqlTableColumn;
    const int left = 1;
    // Qt::AlignCenter: 4 for horizontal plus 128 for vertical centring.
    const int centre = 132;
    QTest::newRow("contacts") << QByteArray("contactsModel") << "carrier_contacts" << "id"
                              << QStringList{col("id", "ID", 50, T::None, left, 13),
                                             col("isPrimary", "Primary", 100, T::YesNo, centre, 9),
                                             col("name", "Name", 130, T::None, left, 9),
                                             col("title", "Title", 130, T::None, left, 9),
                                             col("phone", "Phone", 150, T::PhoneNumber, left, 9),
                                             col("fax", "Fax", 130, T::PhoneNumber, left, 9),
                                             col("email", "Email", 130, T::None, left, 9),
                                             col("tollFreeNumber", "Toll-Free Number", 150, T::PhoneNumber, left, 9),
                                             col("afterHoursNumber", "After Hours Number", 150, T::PhoneNumber, left, 9),
                                             col("comments", "Notes", 500, T::None, left, 9)};
    QTest::newRow("insurance") << QByteArray("insuranceModel") << "carrier_insurance" << "id"
                               << QStringList{col("id", "ID", 50, T::None, left, 13),
                                              col("type", "Type", 170, T::CarrierInsuranceType, centre, 9),
                                              col("date", "Date", 100, T::Date, centre, 9),
                                              col("company", "Company", 160, T::None, left, 9),
                                              col("policy", "Policy", 130, T::None, left, 9),
                                              col("amount", "Amount", 110, T::Money, centre, 9),
                                              col("agentName", "Agent Name", 130, T::None, left, 9),
                                              col("agentPhone", "Agent Phone", 130, T::PhoneNumber, left, 9),
                                              col("agentEmail", "Agent Email", 130, T::None, left, 9)};
    // The one table of the three that sorts by date instead of id.
    QTest::newRow("charges") << QByteArray("chargesModel") << "carrier_charges" << "date"
                             << QStringList{col("id", "ID", 50, T::None, left, 13),
                                            col("date", "Date", 100, T::Date, centre, 9),
                                            col("type", "Type", 110, T::DriverRecurringChargeType, left, 9),
                                            col("invoicingCompany", "Invoicing Company", 150, T::None, left, 9),
                                            col("expenseAccount", "Expense Account", 150, T::None, left, 9),
                                            col("rate", "Rate", 110, T::Money, left, 9),
                                            col("description", "Description", 500, T::None, left, 9)};
}

void TestCarrierModel::tables()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, key);
    QFETCH(QString, sort);
    QFETCH(QStringList, columns);

    CarrierModel model;
    // Reads the model by property name, as a page would, so a missing property or one of another
    // type ends as a null pointer and fails the next check.
    auto *table = qobject_cast<HttpTableListModel *>(model.property(property).value<TableModel *>());
    QVERIFY(table);
    // Follows the table for the rest of the test, including the load at the end, and reports
    // inconsistent row signals as test failures.
    QAbstractItemModelTester tester(table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(table->parent(), &model);
    QCOMPARE(table->tableName(), key);
    QCOMPARE(table->limitCount(), 25);
    QVERIFY2(table->columnOptionsKey().contains(key), qPrintable(table->columnOptionsKey()));
    ColumnsModel *set = table->columns();
    // Children come back in the order they were added, and at(row) below relies on that being the
    // row order. Direct children alone are taken, so objects nested inside a column cannot shift
    // the positions.
    const QList<SqlTableColumn *> definitions = set->findChildren<SqlTableColumn *>(Qt::FindDirectChildrenOnly);
    QStringList actual;
    QString sorted;
    for (int row = 0; row < set->rowCount(); ++row) {
        const QModelIndex index = set->index(row, 0);
        // Remembers the marked column's name. The loop ends with the last one marked, and the
        // default direction has to be descending for whichever column carries the mark.
        if (index.data(ColumnsModel::DefaultSortedColumnRole).toBool()) {
            sorted = index.data(ColumnsModel::NameRole).toString();
            QCOMPARE(index.data(ColumnsModel::DefaultSortOrderRole).toInt(), int(Qt::DescendingOrder));
        }
        const SqlTableColumn *column = definitions.at(row);
        // The Hidden flag is masked out, so whether a column is hidden at the moment does not
        // affect the comparison.
        actual.append(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                          .arg(column->name(), column->title())
                          .arg(column->width())
                          .arg(int(column->type()))
                          .arg(column->alignment())
                          .arg(column->flags() & ~SqlTableColumn::Hidden)
                          .arg(column->precision()));
    }
    QCOMPARE(actual, columns);
    QCOMPARE(sorted, sort);

    // Bound to the carrier once it has an id; the rows come from the stand-in.
    model.setItemId(carrier);
    // mid(8) cuts off "carrier_", which is 8 characters long: "carrier_contacts" becomes
    // "contacts", and the path "carriers/<id>/contacts".
    QCOMPARE(table->path(), QStringLiteral("carriers/%1/%2").arg(carrier, key.mid(8)));
    table->select();
    // Either rows arrive or the list request shows up in the journal. The second case lets a table
    // pass when the demo carrier has no rows of that kind.
    QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 0 || !server->journal(key.mid(8) + "/list").isEmpty(), 10000);
}

void TestCarrierModel::counters_data()
{
    QTest::addColumn<QJsonValue>("reply");   // undefined: the stand-in's own
    QTest::addColumn<QList<int>>("counts");  // files, contacts, insurance, charges, settlements, comments

    // Counters that the reply leaves out become 0; they do not keep their earlier value.
    QTest::newRow("files only") << QJsonValue(QJsonObject{{"files", 2}}) << QList<int>{2, 0, 0, 0, 0, 0};
    // Text is converted where it holds a number: "3" counts as 3 and "abc" as 0.
    QTest::newRow("counts as text") << QJsonValue(QJsonObject{{"files", "abc"}, {"contacts", "3"}})
                                    << QList<int>{0, 3, 0, 0, 0, 0};
    // Null makes the test script a 500 reply, and -1 stands for the value the table had before it.
    QTest::newRow("a failure changes nothing") << QJsonValue(QJsonValue::Null) << QList<int>{-1, -1, -1, -1, -1, -1};
}

void TestCarrierModel::counters()
{
    QFETCH(QJsonValue, reply);
    QFETCH(QList<int>, counts);

    const QString path = QStringLiteral("carriers/%1/counters").arg(carrier);
    CarrierModel model;
    // The stand-in's own counts first: every tab of the carrier page.
    QVERIFY(loadAndSettle(model, carrier));
    const QJsonObject own = call("GET", path);
    // The counters come in a request of their own, so they may still be on their way when the load
    // has ended. The other tables are compared directly afterwards, as one reply fills them all.
    QTRY_COMPARE_WITH_TIMEOUT(model.insuranceModel()->totalCount(), own.value("insurance").toInt(), 10000);
    // Makes sure that the comparison above was not merely 0 with 0.
    QVERIFY(own.value("insurance").toInt() >= 2);
    QCOMPARE(model.settlementsModel()->totalCount(), own.value("settlements").toInt());
    QCOMPARE(model.chargesModel()->totalCount(), own.value("charges").toInt());
    QCOMPARE(sent(path, "GET").first().toObject().value("query").toString(), QString());

    // The order has to match the counts column of the data rows, since the last loop pairs them by
    // index.
    const QList<TableModel *> tables{model.filesModel(),   model.contactsModel(),    model.insuranceModel(),
                                     model.chargesModel(), model.settlementsModel(), model.commentsModel()};
    QList<int> before;
    for (TableModel *table : tables)
        before.append(table->totalCount());
    server->script("GET", path, {reply.isNull() ? answer(500) : answer(200, reply)});
    // The first load already asked for the counters. With an empty journal, the single GET awaited
    // below can belong to the second load alone; settle then gives its reply time to be applied,
    // or in the failure row to be ignored.
    server->clearJournal();
    QVERIFY(loadAndSettle(model, carrier));
    QTRY_COMPARE_WITH_TIMEOUT(sent(path, "GET").size(), 1, 10000);
    settle();
    for (int i = 0; i < tables.size(); ++i)
        QCOMPARE(tables.at(i)->totalCount(), counts.at(i) < 0 ? before.at(i) : counts.at(i));
}

void TestCarrierModel::deletes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");   // empty: nothing is sent
    QTest::addColumn<bool>("fails");

    // Three actions with four ids give twelve rows. An empty id and "0" both stand for no record
    // and must not reach the server, where an empty last segment would address the collection
    // instead of one entry.
    for (const char *action : {"contacts", "insurance", "charges"}) {
        const QString a = QLatin1String(action);
        QTest::addRow("%s, empty", action) << a << "" << "" << false;
        QTest::addRow("%s, zero", action) << a << "0" << "" << false;
        QTest::addRow("%s, 12", action) << a << "12" << a + "/12" << true;
        // One segment the stand-in refuses as an id, never a path one level deeper
        // (the journal shows it decoded).
        QTest::addRow("%s, a/b", action) << a << "a/b" << a + "/a/b" << true;
    }
}

void TestCarrierModel::deletes()
{
    QFETCH(QString, action);
    QFETCH(QString, id);
    QFETCH(QString, path);
    QFETCH(bool, fails);

    CarrierModel model;
    model.setItemId(carrier);
    QSignalSpy errors(&model, &EditModel::error);
    if (action == QLatin1String("contacts"))
        model.deleteContact(id);
    else if (action == QLatin1String("insurance"))
        model.deleteInsurance(id);
    else
        model.deleteCharge(id);
    // With nothing sent there is no event to wait for, so the test waits a fixed time. The empty
    // path makes the journal search cover DELETE requests to whatever address.
    if (path.isEmpty()) {
        settle();
        QCOMPARE(server->journal(QString(), "DELETE").size(), 0);
        QCOMPARE(errors.count(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(server->journal(QString(), "DELETE").size(), 1, 10000);
    const QString sentPath = server->journal(QString(), "DELETE").first().toObject().value("path").toString();
    // Compares the end of the path alone, which leaves out the prefix that the journal puts in
    // front.
    QVERIFY2(sentPath.endsWith(QStringLiteral("carriers/%1/").arg(carrier) + path), qPrintable(sentPath));
    if (fails)
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 10000);
    if (id == QLatin1String("a/b"))
        QCOMPARE(server->journal(QString(), "DELETE").first().toObject().value("status").toInt(), 400);
}

void TestCarrierModel::ordersFilter()
{
    CarrierModel model;
    model.setItemId(QStringLiteral("42"));
    // The model hands over a filter without a parent, so the caller owns it and the unique_ptr
    // deletes it. The filter is only built and read as text, so carrier 42 need not exist.
    std::unique_ptr<TableFilterModel> filter(model.ordersFilterModel());
    QCOMPARE(filter->parent(), nullptr);
    QCOMPARE(filter->columns().size(), 1);
    QVERIFY2(filter->filterString().contains(QStringLiteral("CarrierID")), qPrintable(filter->filterString()));
    QVERIFY2(filter->filterString().contains(QStringLiteral("42")), qPrintable(filter->filterString()));
}

// --- settlements ---

void TestCarrierModel::sendSettlement()
{
    CarrierModel model;
    QVERIFY(loadAndSettle(model, carrier));
    QSignalSpy contacts(&model, &CarrierModel::addContact);
    QSignalSpy urls(&model, &CarrierModel::addUrl);
    QStringList order;
    connect(&model, &CarrierModel::addUrl, this, [&](const QString &name) { order.append(name); });
    connect(&model, &CarrierModel::waitForFileChanged, this,
            [&] { order.append(model.waitForFile() ? "wait" : "done"); });
    // Starts a chain: the contact and the wait flag are set during the call, a HEAD request then
    // gives the document's size, the file list follows, and finally a request per file. The checks
    // right below run before the event loop and so cover the part that happens during the call.
    model.sendSettlement(settlement);
    QCOMPARE(contacts.count(), 1);
    QCOMPARE(contacts.first().at(0).toString(), model.email());
    QCOMPARE(contacts.first().at(1).toString(), model.name());
    QVERIFY(model.waitForFile());
    QTRY_VERIFY_WITH_TIMEOUT(!model.waitForFile(), 10000);

    // The document first, then each file as it arrives; the wait ends after the last.
    QCOMPARE(order.size(), 5);
    QCOMPARE(order.first(), QStringLiteral("wait"));
    QCOMPARE(order.at(1), QStringLiteral("Settlement_%1.pdf").arg(settlement));
    QCOMPARE(order.last(), QStringLiteral("done"));
    const QByteArray pdf = server->call("GET", QStringLiteral("settlements/%1/file").arg(settlement), {}, admin).body;
    QCOMPARE(urls.first().at(1).toString(), QStringLiteral("settlements/%1/file").arg(settlement));
    // Made again for this GET, with the time in it: its size may differ by a few bytes.
    QVERIFY2(qAbs(qint64(urls.first().at(2).toUInt()) - pdf.size()) <= 16, qPrintable(urls.first().at(2).toString()));
    // The two file requests may finish in either order, so their names are sorted before
    // comparing.
    QStringList names{urls.at(1).at(0).toString(), urls.at(2).at(0).toString()};
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("proof-of-delivery-%1.txt").arg(settlement),
                                 QStringLiteral("rate-confirmation-%1.txt").arg(settlement)}));
    // Starts at 1 because entry 0 is the document, whose address has no file id.
    for (int i = 1; i < 3; ++i) {
        QVERIFY(urls.at(i).at(1).toString().startsWith(QStringLiteral("settlements/%1/files/").arg(settlement)));
        QVERIFY(urls.at(i).at(2).toUInt() > 0);
    }
    // The size came from a single HEAD request, so the document itself was not fetched just to
    // measure it.
    QCOMPARE(sent(QStringLiteral("settlements/%1/file").arg(settlement), "HEAD").size(), 1);
}

void TestCarrierModel::sendFailures_data()
{
    QTest::addColumn<QString>("failing");   // "head", "list", "file", "nolength"
    QTest::addColumn<int>("urls");
    QTest::addColumn<int>("errors");

    // The columns after the kind are the entries added and the errors shown. Only the failed HEAD
    // stops the chain with a message. A failed list leaves the document alone, one failed file
    // leaves the document and the other file, and both pass without an error. A missing length
    // still adds all three entries, with size 0 for the document.
    QTest::newRow("document HEAD fails") << "head" << 0 << 1;
    QTest::newRow("file list fails") << "list" << 1 << 0;
    QTest::newRow("one file fails") << "file" << 2 << 0;
    QTest::newRow("HEAD without a length") << "nolength" << 3 << 0;
    QTest::newRow("file named with a path") << "path" << 3 << 0;
}

void TestCarrierModel::sendFailures()
{
    QFETCH(QString, failing);
    QFETCH(int, urls);
    QFETCH(int, errors);

    const QString document = QStringLiteral("settlements/%1/file").arg(settlement);
    if (failing == QLatin1String("head"))
        server->script("HEAD", document, {answer(500, QJsonObject{{"message", "No document"}})});
    if (failing == QLatin1String("nolength"))
        server->script("HEAD", document, {QJsonObject{{"status", 200}, {"bodyBase64", ""}, {"contentType", "application/pdf"}}});
    if (failing == QLatin1String("list"))
        server->script("GET", QStringLiteral("settlements/%1/files").arg(settlement), {answer(500)});
    if (failing == QLatin1String("path")) {
        const QJsonArray files = server->call("GET", QStringLiteral("settlements/%1/files").arg(settlement), {}, admin).json().array();
        for (const char *name : {"../../evil.txt", "/etc/passwd"}) {
            // The relative name goes to the first file and the absolute one to the second, picked
            // by the leading slash.
            const qint64 id = files.at(name[0] == '/' ? 1 : 0).toObject().value("id").toInteger();
            server->script("GET", QStringLiteral("settlements/%1/files/%2/file").arg(settlement).arg(id),
                           {QJsonObject{{"status", 200}, {"body", "x"}, {"contentType", "text/plain"},
                                        {"headers", QJsonObject{{"Content-Disposition",
                                                                 QStringLiteral("attachment; filename=\"%1\"").arg(QLatin1String(name))}}}}});
        }
    }
    if (failing == QLatin1String("file")) {
        const QJsonArray files = server->call("GET", QStringLiteral("settlements/%1/files").arg(settlement), {}, admin).json().array();
        server->script("GET", QStringLiteral("settlements/%1/files/%2/file").arg(settlement).arg(files.first().toObject().value("id").toInteger()),
                       {answer(404)});
    }
    CarrierModel model;
    QVERIFY(loadAndSettle(model, carrier));
    QSignalSpy added(&model, &CarrierModel::addUrl);
    QSignalSpy failed(&model, &EditModel::error);
    model.sendSettlement(settlement);
    // The wait has to end after a failure too, since a flag left on would keep the page waiting.
    QTRY_VERIFY_WITH_TIMEOUT(!model.waitForFile(), 10000);
    // Leaves time for a late entry or a second error, which the exact counts below would then
    // reveal.
    settle();
    QCOMPARE(added.count(), urls);
    QCOMPARE(failed.count(), errors);
    // A HEAD reply has no body: the status's reason is the message.
    if (failing == QLatin1String("head"))
        QVERIFY(!failed.first().first().toString().isEmpty());
    if (failing == QLatin1String("nolength"))
        QCOMPARE(added.first().at(2).toUInt(), 0u);
    if (failing == QLatin1String("path")) {
        QStringList names{added.at(1).at(0).toString(), added.at(2).at(0).toString()};
        names.sort();
        // Just the last part of the server's name is kept: "../../evil.txt" becomes "evil.txt" and
        // "/etc/passwd" becomes "passwd". The names are used as attachment names, not as paths.
        QCOMPARE(names, (QStringList{"evil.txt", "passwd"}));
    }
}

void TestCarrierModel::sendOutlivedByNothing()
{
    // The real reply is passed on 200 ms late, which leaves time to delete the model while its
    // request is still open.
    server->script("HEAD", QStringLiteral("settlements/%1/file").arg(settlement),
                   {QJsonObject{{"pass", true}, {"delayMs", 200}}});
    // On the heap so that it can be deleted in the middle of the test. The spy stays readable
    // after the model is gone.
    auto *model = new CarrierModel;
    QSignalSpy added(model, &CarrierModel::addUrl);
    model->sendSettlement(settlement);
    delete model;
    QTRY_COMPARE_WITH_TIMEOUT(sent(QStringLiteral("settlements/%1/file").arg(settlement), "HEAD").size(), 1, 10000);
    // Longer than the 200 ms delay, so the reply has had time to arrive. Had its handler still
    // run, the file list would have been requested as the next step of the chain.
    QTest::qWait(300);
    QCOMPARE(added.count(), 0);
    QCOMPARE(server->journal(QStringLiteral("settlements/%1/files").arg(settlement), "GET").size(), 0);
}

void TestCarrierModel::viewSettlement()
{
    CarrierModel model;
    QStringList order;
    connect(&model, &EditModel::viewEnabledChanged, this, [&] { order.append(model.viewEnabled() ? "on" : "off"); });
    connect(&model, &EditModel::fileLoadingStarted, this, [&](const QString &name) { order.append("start " + name); });
    QSignalSpy shown(&model, &EditModel::showFile);
    model.viewSettlement(settlement, QStringLiteral("Mine.pdf"));
    // Both signals come during the call, in this order: viewing is switched off before loading is
    // announced, so a page cannot start a second view in between.
    QCOMPARE(order, (QStringList{"off", "start Mine.pdf"}));
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 10000);
    QVERIFY(shown.first().at(0).toByteArray().startsWith("%PDF"));
    QCOMPARE(shown.first().at(1).toString(), QStringLiteral("Mine.pdf"));
    // Switched on again once the file has been shown; the same is checked after the failed request
    // below, so neither outcome leaves the button off.
    QVERIFY(model.viewEnabled());

    server->script("GET", QStringLiteral("settlements/%1/file").arg(settlement), {answer(404, QJsonObject{{"message", "Gone"}})});
    QSignalSpy failed(&model, &EditModel::error);
    model.viewSettlement(settlement, QStringLiteral("Mine.pdf"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Gone"));
    // Still the one file from the first view: a failed request must not show an error reply as a
    // document.
    QCOMPARE(shown.count(), 1);
    QVERIFY(model.viewEnabled());
}

void TestCarrierModel::downloadSettlement()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Settlement.pdf"));
    // The stand-in makes its documents when asked (with the time in them): the
    // download is checked against fixed bytes.
    const QByteArray document("%PDF-1.4\n% a settlement\n%%EOF\n");
    server->script("GET", QStringLiteral("settlements/%1/file").arg(settlement),
                   {QJsonObject{{"status", 200}, {"bodyBase64", QString::fromLatin1(document.toBase64())},
                                {"contentType", "application/pdf"}}});
    CarrierModel model;
    QSignalSpy failed(&model, &EditModel::error);
    model.downloadSettlement(settlement, target);
    // The model gives no success signal that this test uses, so the file's appearance ends the
    // wait. settle then leaves time for an unwanted error.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 10000);
    settle();
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), document);
    QCOMPARE(failed.count(), 0);

    // A 0-byte document is written as such.
    server->script("GET", QStringLiteral("settlements/%1/file").arg(settlement),
                   {QJsonObject{{"status", 200}, {"bodyBase64", ""}, {"contentType", "application/pdf"}}});
    const QString empty = dir.filePath(QStringLiteral("Empty.pdf"));
    model.downloadSettlement(settlement, empty);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(empty), 10000);
    // An empty reply is a valid result and must not be taken for a failed download.
    QCOMPARE(QFileInfo(empty).size(), 0);
}

void TestCarrierModel::downloadFailures()
{
    QTemporaryDir dir;
    CarrierModel model;
    QSignalSpy failed(&model, &EditModel::error);

    // Into a folder that does not exist: one message, no file anywhere.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/Settlement.pdf"));
    model.downloadSettlement(settlement, missing);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Could not write the file to selected directory!"));
    QVERIFY(!QFile::exists(missing));
    // The listing includes folders, so it also shows that the missing directories were not created
    // on the way.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    // A write that fails part-way (the file size limit of the process) leaves the
    // older file at that path as it was.
    const QString older = dir.filePath(QStringLiteral("Older.pdf"));
    {
        QFile file(older);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("older copy");
    }
    failed.clear();
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error that the model can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    small.rlim_cur = 512;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    model.downloadSettlement(settlement, older);
    // Waits through a function that returns a bool, not through a QTRY macro. A failing macro
    // would leave the test at once, and the limit and the signal handler would stay changed for
    // the rest of the process. The result is checked after both are restored.
    const bool reported = TestWaits::waitFor([&] { return failed.count() == 1; }, 10000);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(reported);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("Could not write the file to selected directory!"));
    QFile file(older);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("older copy"));
    // Nothing else may be left in the folder, such as a partly written file beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Older.pdf")});

    // A failed reply: its message, once.
    failed.clear();
    // The server's own text is passed on here, unlike the fixed message for a local write failure.
    server->script("GET", QStringLiteral("settlements/%1/file").arg(settlement), {answer(404, QJsonObject{{"message", "No such settlement"}})});
    model.downloadSettlement(settlement, dir.filePath(QStringLiteral("x.pdf")));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    settle();
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("No such settlement"));
}

void TestCarrierModel::emailSentDate()
{
    CarrierModel model;
    QVERIFY(loadAndSettle(model, carrier));
    QAbstractItemModelTester tester(model.settlementsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    server->clearJournal();
    // Neither an empty id nor "0" names a settlement, so no request may leave the client.
    model.updateEmailSentDate(QString());
    model.updateEmailSentDate(QStringLiteral("0"));
    settle();
    QCOMPARE(server->journal(QStringLiteral("update-email-sent-date"), "POST").size(), 0);

    model.updateEmailSentDate(settlement);
    // The list request is made after the POST has succeeded, so waiting for it also covers the
    // POST. The journal was cleared above, so the load's own requests do not count.
    QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("carriers/%1/settlements/list").arg(carrier), "GET").size(), 1, 10000);
    const QJsonArray posts = sent(QStringLiteral("settlements/%1/update-email-sent-date").arg(settlement), "POST");
    QCOMPARE(posts.size(), 1);
    QCOMPARE(bodyOf(posts.first()), QJsonObject());
    QTRY_VERIFY_WITH_TIMEOUT(model.settlementsModel()->rowCount() > 0, 10000);
    // Read from the server, not from the table, to show that the date was stored. The first row is
    // the settlement that initTestCase picked.
    const QJsonObject row = call("GET", QStringLiteral("carriers/%1/settlements/list").arg(carrier)).value("items").toArray().first().toObject();
    QVERIFY(!row.value("emailSentDate").toString().isEmpty());

    // A refused update has to show the server's message.
    server->script("POST", QStringLiteral("settlements/%1/update-email-sent-date").arg(settlement), {answer(403, QJsonObject{{"message", "No right"}})});
    QSignalSpy failed(&model, &EditModel::error);
    model.updateEmailSentDate(settlement);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("No right"));
}

void TestCarrierModel::deleteSettlement_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("sends");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("zero") << "0" << false;
    // As a path segment, ".." would point at the parent address, so it is held back like an empty
    // id.
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("unknown") << "999999" << true;
}

void TestCarrierModel::deleteSettlement()
{
    QFETCH(QString, id);
    QFETCH(bool, sends);

    CarrierModel model;
    model.setItemId(carrier);
    QSignalSpy failed(&model, &EditModel::error);
    model.deleteSettlement(id);
    if (!sends) {
        settle();
        QCOMPARE(server->journal(QString(), "DELETE").size(), 0);
        QCOMPARE(failed.count(), 0);
        return;
    }
    // A well-formed id that does not exist is left for the server to judge, and its refusal comes
    // back as exactly one error.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(sent(QStringLiteral("settlements/") + id, "DELETE").size(), 1);
}

// --- charges ---

void TestCarrierModel::chargeLoadAndReadOnly_data()
{
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<int>("settlementId");
    QTest::addColumn<int>("negativeSettlementId");
    QTest::addColumn<bool>("readOnly");

    const int edit = RightsChecker::CarrierEdit;
    const int settlements = RightsChecker::Settlements;
    // Either of the two rights is enough to edit. The last two rows show that a charge tied to a
    // settlement, in one field or the other, is locked even for a user who has the rights.
    QTest::newRow("carrier editor") << QList<int>{edit} << 0 << 0 << false;
    QTest::newRow("settlements") << QList<int>{settlements} << 0 << 0 << false;
    QTest::newRow("neither right") << QList<int>{RightsChecker::CarrierView} << 0 << 0 << true;
    QTest::newRow("settled") << QList<int>{edit} << 5 << 0 << true;
    QTest::newRow("negative settlement") << QList<int>{edit, settlements} << 0 << 6 << true;
}

void TestCarrierModel::chargeLoadAndReadOnly()
{
    QFETCH(QList<int>, rights);
    QFETCH(int, settlementId);
    QFETCH(int, negativeSettlementId);
    QFETCH(bool, readOnly);

    const QString path = QStringLiteral("carriers/%1/charges/31").arg(carrier);
    server->script("GET", path,
                   {answer(200, QJsonObject{{"id", 31}, {"type", "Reimbursement"}, {"rate", 12.5}, {"date", "2026-02-03"},
                                            {"description", "Lumper"}, {"accountId", 8}, {"account", QJsonObject{{"companyId", 4}}},
                                            {"settlementId", settlementId}, {"negativeSettlementId", negativeSettlementId}})});
    // Replaces user type 4 from init, under which the rights in the row would not decide the
    // outcome. Set before the load, because the result is read after it.
    setRights(1, rights);
    CarrierChargeModel model;
    model.setCarrierId(carrier);
    QVERIFY(loadAndSettle(model, QStringLiteral("31")));
    QCOMPARE(model.readOnly(), readOnly);
    QCOMPARE(model.type(), uint(CarrierChargeModel::Reimbursement));
    // The company is not a field of the charge itself here: it comes from the nested account,
    // whose companyId is 4. The account's own id, 8, stays a separate value.
    QCOMPARE(model.invoicingCompany(), QStringLiteral("4"));
    QCOMPARE(model.accountId(), QStringLiteral("8"));
    // An id of 0 means no settlement and reads as an empty text, not as "0".
    QCOMPARE(model.negativeSettlementId(), negativeSettlementId ? QString::number(negativeSettlementId) : QString());
    QCOMPARE(model.date(), QDate(2026, 2, 3));
    const QJsonObject entry = sent(path, "GET").first().toObject();
    const QUrlQuery query(entry.value("query").toString());
    // This parameter asks the server to include the account, without which the company above could
    // not be filled in. The JSON is percent-encoded in the address and has to be decoded before
    // comparing.
    QCOMPARE(query.queryItemValue("relations", QUrl::FullyDecoded), QStringLiteral("{\"account\":1}"));
    QCOMPARE(query.queryItemValue("mergeRelations"), QStringLiteral("true"));
}

void TestCarrierModel::newChargeBody()
{
    // The company from the settings becomes the default of a new charge. It has to be stored
    // before the load that applies the defaults.
    ConfigurationManager::instance().setValue(ConfigurationManager::CompanyID, QStringLiteral("3"), 0, true);
    setRights(1, {RightsChecker::CarrierView});
    CarrierChargeModel model;
    model.setCarrierId(carrier);
    // Loading with an empty id sets up a new record with its defaults.
    QVERIFY(loadAndSettle(model, QString()));
    QVERIFY(model.readOnly());
    QCOMPARE(model.invoicingCompany(), QStringLiteral("3"));
    QCOMPARE(model.type(), 0u);
    QCOMPARE(model.rate(), 0.0);
    QVERIFY(model.date().isValid());

    setRights(4, {});
    // Loaded again after the rights were raised, so the model starts afresh as an editable new
    // charge.
    QVERIFY(loadAndSettle(model, QString()));
    model.setType(CarrierChargeModel::Reimbursement);
    model.setRate(40);
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = bodyOf(sent(QStringLiteral("carriers/%1/charges").arg(carrier), "POST").first());
    // The type goes out as the number 2, although the server's reply in chargeLoadAndReadOnly
    // names it in words. The company is kept as the text "3" and sent as a number, and an account
    // that was not chosen is sent as null.
    QCOMPARE(body.value("type"), QJsonValue(2));
    QCOMPARE(body.value("companyId"), QJsonValue(3));
    QVERIFY(body.value("accountId").isNull());
    QCOMPARE(body.value("carrierId").toInteger(), carrier.toLongLong());
    QVERIFY(!model.isNew());

    // A type this client does not know is never sent.
    server->clearJournal();
    // The largest unsigned value, which matches no known type. The save must end with an error
    // before a request is made; it would be a PUT, since the charge has an id by now.
    model.setType(uint(-1));
    QVERIFY(saveAndWait(model, &success));
    QVERIFY(!success);
    QCOMPARE(model.errorText(), QStringLiteral("Unknown charge type."));
    QCOMPARE(server->journal(QStringLiteral("charges"), "PUT").size(), 0);
}

void TestCarrierModel::chargeCompanyId()
{
    CarrierChargeModel model;
    QSignalSpy changed(&model, &CarrierChargeModel::invoicingCompanyChanged);
    model.setInvoicingCompany(QStringLiteral("5"));
    model.setInvoicingCompany(QStringLiteral("5"));
    QCOMPARE(changed.count(), 1);
    // "0" stands for no company and is stored as an empty text. That differs from "5", so it
    // counts as the second change.
    model.setInvoicingCompany(QStringLiteral("0"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(model.invoicingCompany(), QString());
}

// --- insurance ---

void TestCarrierModel::insurance()
{
    CarrierInsuranceModel model;
    model.setCarrierId(carrier);
    QVERIFY(loadAndSettle(model, QString()));
    model.setType(CarrierInsuranceModel::Liability);
    model.setPolicy(QStringLiteral("LB-1"));
    model.setAmount(5000);
    model.setDate(QDate(2027, 1, 2));
    bool success = false;
    QVERIFY(saveAndWait(model, &success));
    QVERIFY2(success, qPrintable(model.errorText()));
    const QJsonObject body = bodyOf(sent(QStringLiteral("carriers/%1/insurance").arg(carrier), "POST").first());
    // Insurance types travel as words, whereas a new charge sends its type as a number.
    QCOMPARE(body.value("type"), QJsonValue("Liability"));
    QCOMPARE(body.value("date"), QJsonValue("2027-01-02"));
    QCOMPARE(body.value("carrierId").toInteger(), carrier.toLongLong());
    const QString id = model.itemId();
    QVERIFY(!id.isEmpty());

    // A second model, so that the values checked below come from the server and not from the
    // fields set above.
    CarrierInsuranceModel reread;
    reread.setCarrierId(carrier);
    QVERIFY(loadAndSettle(reread, id));
    QCOMPARE(reread.type(), CarrierInsuranceModel::Liability);
    QCOMPARE(reread.policy(), QStringLiteral("LB-1"));
    QCOMPARE(reread.amount(), 5000.0);
    QCOMPARE(reread.carrierId(), carrier);

    // The blank row of the type list is sent as an empty text.
    reread.setType(CarrierInsuranceModel::Type(0));
    QCOMPARE(reread.body().value("type").toString(), QString());

    // NaN counts as a change.
    QSignalSpy data(&reread, &EditModel::dataChanged);
    // NaN is not equal to itself, so the second call with the same value is announced as well,
    // which makes two signals.
    reread.setAmount(qQNaN());
    reread.setAmount(qQNaN());
    QCOMPARE(data.count(), 2);
}

void TestCarrierModel::insuranceDefaultsAndNotFound()
{
    // Two replies, used in order by the two loads below: one with values that do not convert, then
    // an empty object.
    server->script("GET", QStringLiteral("carriers/%1/insurance/55").arg(carrier),
                   {answer(200, QJsonObject{{"type", "Flood"}, {"date", "2024-13-40"}, {"amount", "x"}}), answer(200, QJsonObject{})});
    CarrierInsuranceModel model;
    model.setCarrierId(carrier);
    // The defaults before any load: cargo, no date and no amount.
    QCOMPARE(model.type(), CarrierInsuranceModel::Cargo);
    QVERIFY(!model.date().isValid());
    QCOMPARE(model.amount(), 0.0);
    QVERIFY(loadAndSettle(model, QStringLiteral("55")));
    // "Flood" is not a known type and becomes -1, not the default, so it stays distinguishable
    // from a real cargo policy. The unreadable amount "x" becomes 0.
    QCOMPARE(int(model.type()), -1);
    QVERIFY(model.date().isNull());
    QCOMPARE(model.amount(), 0.0);
    // The reply holds no carrier id, and the one set before the load is kept.
    QCOMPARE(model.carrierId(), carrier);
    // An empty object counts as no record even with status 200. The type is back at its default
    // afterwards, so the -1 from the first load does not linger.
    QVERIFY(loadAndSettle(model, QStringLiteral("55")));
    QCOMPARE(model.errorText(), QStringLiteral("Not found!"));
    QCOMPARE(model.type(), CarrierInsuranceModel::Cargo);
}

// The road the carrier page takes, against the demo data.
void TestCarrierModel::carrierPageRoad()
{
    CarrierModel model;
    QVERIFY(loadAndSettle(model, carrier));
    QTRY_VERIFY_WITH_TIMEOUT(model.settlementsModel()->totalCount() >= 1, 10000);
    // Taken as the starting point because the number of contacts depends on the demo data.
    const int contacts = model.contactsModel()->totalCount();

    CarrierContactModel contact;
    contact.setCarrierId(carrier);
    QVERIFY(loadAndSettle(contact, QString()));
    contact.setName(QStringLiteral("DISPATCH DESK"));
    bool success = false;
    QVERIFY(saveAndWait(contact, &success));
    QVERIFY(success);
    // The contact was saved through another model, so the page's table has to be loaded again to
    // count it.
    model.contactsModel()->select();
    QTRY_COMPARE_WITH_TIMEOUT(model.contactsModel()->totalCount(), contacts + 1, 10000);

    CarrierChargeModel charge;
    charge.setCarrierId(carrier);
    QVERIFY(loadAndSettle(charge, QString()));
    charge.setType(CarrierChargeModel::Deduction);
    charge.setRate(20);
    QVERIFY(saveAndWait(charge, &success));
    QVERIFY2(success, qPrintable(charge.errorText()));

    // A settled charge cannot be deleted.
    QString settled;
    // Looks for a charge that already belongs to a settlement. If there are several, the last one
    // in the list is used.
    for (const QJsonValue &item : call("GET", QStringLiteral("carriers/%1/charges/list").arg(carrier)).value("items").toArray()) {
        if (item.toObject().value("settlementId").toInteger() > 0)
            settled = QString::number(item.toObject().value("id").toInteger());
    }
    QVERIFY(!settled.isEmpty());
    QSignalSpy failed(&model, &EditModel::error);
    model.deleteCharge(settled);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QVERIFY(!failed.first().first().toString().isEmpty());
    // Asks the server directly whether the refused charge is still there.
    QCOMPARE(call("GET", QStringLiteral("carriers/%1/charges/%2").arg(carrier, settled)).value("id").toInteger(), settled.toLongLong());
    // An unsettled one goes.
    model.deleteCharge(charge.itemId());
    QTRY_VERIFY_WITH_TIMEOUT(!server->journal(QStringLiteral("carriers/%1/charges/list").arg(carrier), "GET").isEmpty(), 10000);

    // A settlement of another carrier is deleted and the list reloaded.
    const QJsonArray carriers = server->call("GET", QStringLiteral("carriers"), {}, admin).json().array();
    // The second carrier is used so that the settlement other tests rely on, which belongs to the
    // first, is not deleted.
    const QString second = QString::number(carriers.at(1).toObject().value("id").toInteger());
    const QJsonArray theirs = call("GET", QStringLiteral("carriers/%1/settlements/list").arg(second)).value("items").toArray();
    // At least two are needed, so that one is left after the deletion and the shorter list can be
    // told from an empty reply.
    QVERIFY(theirs.size() >= 2);
    CarrierModel other;
    QVERIFY(loadAndSettle(other, second));
    server->clearJournal();
    other.deleteSettlement(QString::number(theirs.last().toObject().value("id").toInteger()));
    // The reload follows the server's answer to the DELETE, so once it is seen the direct count
    // below already reflects the deletion.
    QTRY_COMPARE_WITH_TIMEOUT(server->journal(QStringLiteral("carriers/%1/settlements/list").arg(second), "GET").size(), 1, 10000);
    QCOMPARE(call("GET", QStringLiteral("carriers/%1/settlements/list").arg(second)).value("items").toArray().size(),
             theirs.size() - 1);
}

// Creates a core application without a GUI, so the models tested here have to work without a
// display.
QTEST_GUILESS_MAIN(TestCarrierModel)
#include "tst_carriermodel.moc"
