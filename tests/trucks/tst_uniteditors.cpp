// The small editors of a truck's and a trailer's records against the stand-in:
// charges, recurring charges and inspections with their files.
#include "../network/networkfixture.h"
#include "core/rights/rightschecker.h"
#include "core/settings/configurationmanager.h"
#include "editmodelwaits.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/trailers/trailerchargemodel.h"
#include "gui/models/trailers/trailerinspectionmodel.h"
#include "gui/models/trailers/trailerrecurringchargemodel.h"
#include "gui/models/trucks/truckchargemodel.h"
#include "gui/models/trucks/truckinspectionmodel.h"
#include "gui/models/trucks/truckrecurringchargemodel.h"
#include "temporaryhome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Any unit other than "trucks" yields the trailer model, so a misspelt unit in a data row would
// quietly test the trailer. Returning the base class lets one test body serve both units.
std::unique_ptr<UnitChargeModel> chargeOf(const QString &unit)
{
    if (unit == QLatin1String("trucks"))
        return std::make_unique<TruckChargeModel>();
    return std::make_unique<TrailerChargeModel>();
}

std::unique_ptr<UnitRecurringChargeModel> planOf(const QString &unit)
{
    if (unit == QLatin1String("trucks"))
        return std::make_unique<TruckRecurringChargeModel>();
    return std::make_unique<TrailerRecurringChargeModel>();
}

std::unique_ptr<UnitInspectionModel> inspectionOf(const QString &unit)
{
    if (unit == QLatin1String("trucks"))
        return std::make_unique<TruckInspectionModel>();
    return std::make_unique<TrailerInspectionModel>();
}

// The checker is one object for the whole process, so these rights outlast the test that set them;
// init() sets the user type again before the next row. The tests call this before they build a
// model, so its load already sees the new rights.
void grantRights(const QList<int> &rights, int userType = 1)
{
    RightsChecker::instance().setUserType(userType);
    RightsChecker::instance().setUserRights(RightsChecker::rightsToHex(rights));
}

// The names of a multipart body's parts, with the file name of a file part after a "|".
QStringList partsOf(const QString &body)
{
    // The optional group swallows the file name along with the part's name. Without it the scan
    // would go on inside filename="..." and match its name="..." as a part of its own. For
    // name="file"; filename="scan report.pdf" group 1 is "file" and group 3 "scan report.pdf".
    static const QRegularExpression header(QStringLiteral("name=\"([^\"]*)\"(; filename=\"([^\"]*)\")?"));
    QStringList parts;
    for (auto it = header.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Group 3 is empty for a plain part and also for a file part with an empty file name, so
        // both give just the name.
        parts.append(match.captured(3).isEmpty() ? match.captured(1) : match.captured(1) + u'|' + match.captured(3));
    }
    return parts;
}

// The text of one plain part of a multipart body.
QString partValue(const QString &body, const QString &name)
{
    // After the name the pattern skips further header lines, each needing at least one character,
    // so the skipping ends at the blank line before the value. A file part does not match, because
    // "; filename" follows its name. The name goes into the pattern unescaped, so it must hold no
    // regular expression characters. A missing part reads as an empty string, the same as an empty
    // value.
    const QRegularExpression value(QStringLiteral("name=\"%1\"\r\n(?:[^\r\n]+\r\n)*\r\n([^\r]*)\r\n").arg(name));
    return value.match(body).captured(1);
}

} // namespace

class TestUnitEditors : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Members are destroyed in reverse order, so the session goes before the server it was built
    // on, and the server before the temporary home.
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ClientSession> session;
    // Id of the company with the lowest id, as text, read anew in init(). Tests compare it with
    // the invoicing company of a new or failed record.
    QString mainCompany;
    // Headers of a sign-in made apart from the client's session. The tests use them to read the
    // server directly, so a check on stored data does not pass through the models under test.
    QList<StandInServer::Header> admin;

    // The calls of `method` on exactly `path`.
    QJsonArray sent(const QString &path, const QByteArray &method) const
    {
        QJsonArray calls;
        for (const QJsonValue &entry : server->journal(path, method)) {
            // The query is cut off before comparing, and the comparison is exact. Thus a call on
            // trucks/1/charges/5 does not count for trucks/1/charges, which lets a test tell a
            // create from an update.
            if (entry["path"].toString().section(u'?', 0, 0) == "/api/app/" + path)
                calls.append(entry);
        }
        return calls;
    }
    // Counts calls of whatever method under trucks or trailers since init() cleared the journal.
    // Tests expect 0 where an editor has to manage without the server. The prefix also catches
    // malformed paths such as trucks//charges, which an empty unit id could produce.
    int unitCalls() const
    {
        int count = 0;
        for (const QJsonValue &entry : server->journal({}, {})) {
            const QString path = entry["path"].toString();
            if (path.startsWith("/api/app/trucks") || path.startsWith("/api/app/trailers"))
                ++count;
        }
        return count;
    }
    qint64 firstId(const QString &path) const
    {
        // Sorting by id with a limit of 1 makes the answer the lowest id, whatever the list's
        // usual order. With no item in the answer the JSON lookups yield undefined values and the
        // result is 0.
        const StandInServer::Reply reply = server->call("GET", path + "/list?sort=id&limit=1", {}, admin);
        return reply.json().object()["items"].toArray().first()["id"].toInteger();
    }

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around every data row. A slot
    // ending in _data fills the table for the slot of the same name without the ending, so the two
    // must be renamed together.
    void initTestCase();
    void init();
    void cleanup();

    void chargeDefaults_data();
    void chargeDefaults();
    void chargeReadOnly_data();
    void chargeReadOnly();
    void chargeLoad_data();
    void chargeLoad();
    void chargeAccountBeforeCompany();
    void chargeMalformedValues();
    void chargeCreateThenUpdate_data();
    void chargeCreateThenUpdate();
    void unsetUnit_data();
    void unsetUnit();

    void recurrenceText_data();
    void recurrenceText();
    void planLoad_data();
    void planLoad();
    void planSentDay_data();
    void planSentDay();
    void planReadOnlyWithoutChargesRight_data();
    void planReadOnlyWithoutChargesRight();

    void inspectionTypeTexts_data();
    void inspectionTypeTexts();
    void inspectionParts_data();
    void inspectionParts();
    void inspectionFileRefused_data();
    void inspectionFileRefused();
    void inspectionSizeLimit_data();
    void inspectionSizeLimit();
    void inspectionFileChange();
    void inspectionLoadTypes_data();
    void inspectionLoadTypes();
    void trailerType_data();
    void trailerType();
};

// A failed check here makes Qt Test skip all the test functions, so they can count on a running
// server and a valid administrator sign-in.
void TestUnitEditors::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    admin = StandInServer::sessionHeaders(server->signIn(QLatin1String(StandInServer::kAdministrator),
                                                         server->demoPassword(),
                                                         QLatin1String(StandInServer::kFreightTenant)));
    // Without headers the direct reads of every later test would be turned away, and the cause
    // would be hard to see there.
    QVERIFY(!admin.isEmpty());
}

void TestUnitEditors::init()
{
    // Both must be emptied for each row: old journal entries would spoil the call counts, and a
    // leftover scripted answer could stand in for the stored record.
    server->clearJournal();
    server->clearScripts();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Puts back the administrator after tests that called grantRights(). It follows the sign-in,
    // so whatever the sign-in sets in the checker is overridden.
    RightsChecker::instance().setUserType(RightsChecker::AdministratorType);
    RightsChecker::instance().setUserId(0);
    mainCompany = QString::number(firstId(QStringLiteral("companies")));
    // chargeDefaults() expects a new charge to be invoiced to this company, so the setting must be
    // in place before a model is loaded.
    ConfigurationManager::instance().setValue(ConfigurationManager::CompanyID, mainCompany, 0, true);
}

void TestUnitEditors::cleanup()
{
    // Ends the session before the next init() makes its own. Assigning to a unique_ptr builds the
    // new object before it destroys the old one, so without this two sessions would overlap.
    session.reset();
}

// --- charges ---

void TestUnitEditors::chargeDefaults_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("truck") << "trucks";
    QTest::newRow("trailer") << "trailers";
}

void TestUnitEditors::chargeDefaults()
{
    QFETCH(QString, unit);
    auto charge = chargeOf(unit);
    // The fields get values that differ from the defaults first, so the checks after the load
    // prove that loading resets them, not merely that a fresh object starts out that way.
    charge->setUnitId("1");
    charge->setType(3);
    charge->setDescription("Left over");
    charge->setRate(9.5);
    // An empty id means a new record. It is filled without asking the server about the unit, which
    // the call count at the end confirms.
    QVERIFY(loadAndSettle(*charge, ""));
    // A new charge starts as a deduction: 1 is the number that the name "Deduction" loads as in
    // chargeMalformedValues().
    QCOMPARE(charge->type(), 1u);
    QCOMPARE(charge->invoicingCompany(), mainCompany);
    QCOMPARE(charge->description(), QString());
    QCOMPARE(charge->rate(), 0.0);
    // A new charge has no date, so the user has to choose one. A new inspection differs: it starts
    // with today's date.
    QVERIFY(!charge->date().isValid());
    QCOMPARE(charge->accountId(), QString());
    QCOMPARE(charge->vendorId(), QString());
    QCOMPARE(charge->recurringChargeId(), QString());
    // The opener's unit stays.
    QCOMPARE(charge->unitId(), QStringLiteral("1"));
    QVERIFY(!charge->readOnly());
    QCOMPARE(unitCalls(), 0);
}

void TestUnitEditors::chargeReadOnly_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("truck, charges right") << "trucks" << QList<int>{RightsChecker::TruckChargesEdit} << false;
    // The charges rights of trucks and trailers are separate: holding the one leaves the other
    // unit's editor read-only.
    QTest::newRow("truck, trailer's right") << "trucks" << QList<int>{RightsChecker::TrailerChargesEdit} << true;
    QTest::newRow("trailer, charges right") << "trailers" << QList<int>{RightsChecker::TrailerChargesEdit} << false;
    QTest::newRow("trailer, none") << "trailers" << QList<int>{} << true;
}

void TestUnitEditors::chargeReadOnly()
{
    QFETCH(QString, unit);
    QFETCH(QList<int>, rights);
    QFETCH(bool, readOnly);
    grantRights(rights);
    auto charge = chargeOf(unit);
    QVERIFY(loadAndSettle(*charge, ""));
    QCOMPARE(charge->readOnly(), readOnly);
}

void TestUnitEditors::chargeLoad_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QJsonObject>("answer"); // scripted; empty: the stored record
    // The model's number for the type the server names: 1 Deduction, 2 Reimbursement, 3 Earnings,
    // and 0 for a name it does not know.
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("recurring");
    QTest::addColumn<QString>("error");
    // The base answer that the cases vary by one key. Its vendorId of 0 stays in each copy, and
    // chargeLoad() expects it to read as no vendor.
    const QJsonObject row{{"id", 5}, {"description", "Fuel advance"}, {"date", "2026-03-02"}, {"rate", 40.5},
                          {"type", "Reimbursement"}, {"companyId", 2}, {"accountId", 8}, {"vendorId", 0},
                          {"recurringChargeId", 3}};
    // Copies the base answer and changes one key in the copy. Undefined removes the key, so that a
    // missing key can be tested apart from one set to null.
    const auto with = [&row](const char *key, const QJsonValue &value) {
        QJsonObject changed = row;
        if (value.isUndefined())
            changed.remove(QLatin1String(key));
        else
            changed[QLatin1String(key)] = value;
        return QJsonObject{{"body", changed}};
    };
    QTest::newRow("record") << "trucks" << QJsonObject{{"body", row}} << 2u << "8" << "3" << "";
    // An unknown type gives 0 but does not fail the load: the account, plan and other fields are
    // still taken over.
    QTest::newRow("unknown type") << "trucks" << with("type", "Fine") << 0u << "8" << "3" << "";
    // Names are matched with their exact case.
    QTest::newRow("type in capitals") << "trailers" << with("type", "DEDUCTION") << 0u << "8" << "3" << "";
    // A number is not accepted when reading, although the model sends the type as a number when
    // saving. The server takes numbers and answers with names.
    QTest::newRow("type as a number") << "trailers" << with("type", 2) << 0u << "8" << "3" << "";
    QTest::newRow("account 0") << "trucks" << with("accountId", 0) << 2u << "" << "3" << "";
    QTest::newRow("account null") << "trailers" << with("accountId", QJsonValue::Null) << 2u << "" << "3" << "";
    QTest::newRow("no plan") << "trucks" << with("recurringChargeId", QJsonValue::Undefined) << 2u << "8" << "" << "";
    // A successful answer without a record counts as an error. The type is then 1, the default of
    // a new charge, and not the 0 of an unknown name, as nothing from the answer is applied.
    QTest::newRow("empty record") << "trucks" << QJsonObject{{"body", QJsonObject{}}} << 1u << "" << "" << "Not found!";
    QTest::newRow("server error") << "trailers" << QJsonObject{{"status", 404}, {"body", QJsonObject{{"message", "No such charge"}}}}
                                  << 1u << "" << "" << "No such charge";
}

void TestUnitEditors::chargeLoad()
{
    QFETCH(QString, unit);
    QFETCH(QJsonObject, answer);
    QFETCH(uint, type);
    QFETCH(QString, account);
    QFETCH(QString, recurring);
    QFETCH(QString, error);
    server->script("GET", unit + "/1/charges/5", {answer});
    auto charge = chargeOf(unit);
    charge->setUnitId("1");
    QVERIFY(loadAndSettle(*charge, "5"));
    // Exactly one request for the record: the load neither repeats it nor leaves out the unit in
    // the path.
    QCOMPARE(sent(unit + "/1/charges/5", "GET").size(), 1);
    QCOMPARE(charge->errorText(), error);
    QCOMPARE(charge->type(), type);
    QCOMPARE(charge->accountId(), account);
    QCOMPARE(charge->recurringChargeId(), recurring);
    QCOMPARE(charge->vendorId(), QString());
    if (error.isEmpty()) {
        QCOMPARE(charge->invoicingCompany(), QStringLiteral("2"));
        QCOMPARE(charge->date(), QDate(2026, 3, 2));
        QCOMPARE(charge->rate(), 40.5);
    } else {
        // After a failed load the form holds the defaults of a new record, the main company among
        // them.
        QCOMPARE(charge->invoicingCompany(), mainCompany);
    }
}

void TestUnitEditors::chargeAccountBeforeCompany()
{
    // The page empties the account when the company changes: the account must be
    // in place by then, or the reply's account would be lost.
    server->script("GET", "trucks/1/charges/6",
                   {QJsonObject{{"body", QJsonObject{{"id", 6}, {"type", "Deduction"}, {"companyId", 77}, {"accountId", 12}}}}});
    TruckChargeModel charge;
    charge.setUnitId("1");
    QString accountAtChange;
    // The slot runs during the emission, so it captures the account as it stands at that moment
    // and not after the load. If the signal did not come, the string would stay empty and the last
    // check would fail. Company 77 therefore has to differ from the one the model starts with.
    connect(&charge, &UnitChargeModel::invoicingCompanyChanged, this, [&] { accountAtChange = charge.accountId(); });
    QVERIFY(loadAndSettle(charge, "6"));
    QCOMPARE(charge.invoicingCompany(), QStringLiteral("77"));
    QCOMPARE(accountAtChange, QStringLiteral("12"));
}

void TestUnitEditors::chargeMalformedValues()
{
    // A rate given as text and an impossible date read as none: the page then
    // refuses to save until the user fills them in.
    server->script("GET", "trailers/1/charges/8",
                   {QJsonObject{{"body", QJsonObject{{"id", 8}, {"type", "Deduction"}, {"rate", "ten"},
                                                     {"date", "2026-13-45"}, {"companyId", 2}}}}});
    TrailerChargeModel charge;
    charge.setUnitId("1");
    QVERIFY(loadAndSettle(charge, "8"));
    QCOMPARE(charge.errorText(), QString());
    // JSON text converted to a number gives 0, and month 13 makes no valid date. Neither counts as
    // an error of the load, so the error text stays empty and the type is still read.
    QCOMPARE(charge.rate(), 0.0);
    QVERIFY(!charge.date().isValid());
    QCOMPARE(charge.type(), 1u);
}

void TestUnitEditors::chargeCreateThenUpdate_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("key");
    QTest::newRow("truck") << "trucks" << "truckId";
    QTest::newRow("trailer") << "trailers" << "trailerId";
}

void TestUnitEditors::chargeCreateThenUpdate()
{
    QFETCH(QString, unit);
    QFETCH(QString, key);
    auto charge = chargeOf(unit);
    charge->setUnitId("1");
    QVERIFY(loadAndSettle(*charge, ""));
    charge->setType(3);
    charge->setDate(QDate(2026, 4, 9));
    charge->setRate(75.25);
    charge->setDescription("Trailer wash");
    // Starts as the opposite of the expected result, so a save that reports nothing cannot pass.
    // unsetUnit() starts with true for the same reason.
    bool success = false;
    QVERIFY(saveAndWait(*charge, &success));
    QVERIFY2(success, qPrintable(charge->errorText()));
    const QJsonArray posts = sent(unit + "/1/charges", "POST");
    QCOMPARE(posts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(posts.first());
    // Comparing the whole object also catches keys that should not be sent, such as
    // recurringChargeId. An unset account or vendor goes out as null, not as 0 or an empty string,
    // and ids go out as numbers.
    QCOMPARE(body, (QJsonObject{{"accountId", QJsonValue::Null}, {"companyId", mainCompany.toLongLong()},
                                {"description", "Trailer wash"}, {"date", "2026-04-09"}, {"rate", 75.25},
                                {"type", 3}, {"vendorId", QJsonValue::Null}, {key, 1}}));
    // The model must take over the id the server gave. The second save depends on it to address
    // the same record.
    const QString id = charge->itemId();
    QVERIFY(!id.isEmpty());
    // Stored under its key name.
    const QJsonObject stored = server->call("GET", unit + "/1/charges/" + id, {}, admin).json().object();
    QCOMPARE(stored["type"].toString(), QStringLiteral("Earnings"));

    charge->setRate(80);
    QVERIFY(saveAndWait(*charge, &success));
    QVERIFY2(success, qPrintable(charge->errorText()));
    // The journal still holds the first save, so a count of 1 means that the second save created
    // no duplicate charge.
    QCOMPARE(sent(unit + "/1/charges", "POST").size(), 1);
    QCOMPARE(sent(unit + "/1/charges/" + id, "PUT").size(), 1);
    QCOMPARE(charge->itemId(), id);
}

void TestUnitEditors::unsetUnit_data()
{
    // Two words in one: the unit before the first space and the kind of editor after it, so
    // "trailers plan" becomes "trailers" and "plan".
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("unitId");
    QTest::addColumn<QString>("recordId");
    QTest::newRow("truck charge, new, no unit") << "trucks charge" << "" << "";
    QTest::newRow("trailer charge, existing, unit 0") << "trailers charge" << "0" << "4";
    QTest::newRow("truck plan, existing, no unit") << "trucks plan" << "" << "4";
    QTest::newRow("trailer plan, new, unit 0") << "trailers plan" << "0" << "";
    QTest::newRow("truck inspection, new, no unit") << "trucks inspection" << "" << "";
    QTest::newRow("trailer inspection, existing, unit 0") << "trailers inspection" << "0" << "4";
}

void TestUnitEditors::unsetUnit()
{
    QFETCH(QString, editor);
    QFETCH(QString, unitId);
    QFETCH(QString, recordId);
    const QString unit = editor.section(u' ', 0, 0);
    const QString kind = editor.section(u' ', 1);
    // The three kinds are handled through their common base, so the unit and the texts are set by
    // property name. That also checks the names truckId and trailerId.
    std::unique_ptr<EditModel> model;
    if (kind == QLatin1String("charge"))
        model = chargeOf(unit);
    else if (kind == QLatin1String("plan"))
        model = planOf(unit);
    else
        model = inspectionOf(unit);
    // setProperty() returns true just for a declared property that accepted the value, so a wrong
    // name fails here.
    QVERIFY(model->setProperty(unit == QLatin1String("trucks") ? "truckId" : "trailerId", unitId));
    QVERIFY(loadAndSettle(*model, recordId));
    // An existing record without a unit must already report an error when loading. A new one has
    // nothing to fetch and is refused at the save.
    if (!recordId.isEmpty())
        QVERIFY(!model->errorText().isEmpty());
    // The results of these two calls are not checked, because one list serves all three kinds.
    // Where a model does not declare the name, Qt merely stores a dynamic property.
    model->setProperty("description", "Plan");
    model->setProperty("comment", "Checked");
    bool success = true;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(!success);
    QVERIFY(!model->errorText().isEmpty());
    // Both the load and the save are stopped before a request is sent. An id of "0" counts as no
    // unit, just like an empty one.
    QCOMPARE(unitCalls(), 0);
}

// --- recurring charges ---

void TestUnitEditors::recurrenceText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // Numbers outside 1 to 4 give an empty text, not an error. The blank entry of the frequency
    // list is a different thing: it shows a single space.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("weekly") << 1 << "Weekly";
    QTest::newRow("biweekly") << 2 << "Biweekly";
    QTest::newRow("monthly") << 3 << "Monthly";
    QTest::newRow("quarterly") << 4 << "Quarterly";
    QTest::newRow("5") << 5 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestUnitEditors::recurrenceText()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(TruckRecurringChargeModel::recurrenceText(value), text);
    QCOMPARE(TrailerRecurringChargeModel::recurrenceText(value), text);
    // The frequency list: a blank, then the four.
    TruckRecurringChargeModel plan;
    QCOMPARE(plan.recurringModel()->rowCount(), 5);
    QCOMPARE(plan.recurringModel()->index(0, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral(" "));
    QCOMPARE(plan.recurringModel()->index(4, 0).data(ComboBoxListModel::TextRole).toString(), QStringLiteral("Quarterly"));
    // The blank entry has row 0, so row and value agree: row 4 is quarterly with the value 4.
    QCOMPARE(plan.recurringModel()->index(4, 0).data(ComboBoxListModel::ValueRole).toInt(), 4);
}

void TestUnitEditors::planLoad_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<uint>("recurring");
    QTest::addColumn<uint>("day");
    QTest::addColumn<uint>("type");
    // Days count from Monday as 1, so Sunday is 7, the same numbering as QDate::dayOfWeek(). 0
    // stands for no day.
    QTest::newRow("biweekly on Sunday") << "trucks"
        << QJsonObject{{"recurring", "Biweekly"}, {"recurringChargeDay", "Sunday"}, {"type", "Earnings"}} << 2u << 7u << 3u;
    QTest::newRow("monthly, no day") << "trailers"
        << QJsonObject{{"recurring", "Monthly"}, {"recurringChargeDay", "None"}, {"type", "Deduction"}} << 3u << 0u << 1u;
    // A missing type reads as 0, not as the 1 that a new plan starts with, so loading does not
    // pass off a default as stored data.
    QTest::newRow("quarterly, day missing") << "trucks" << QJsonObject{{"recurring", "Quarterly"}} << 4u << 0u << 0u;
    QTest::newRow("unknown names") << "trailers"
        << QJsonObject{{"recurring", "Daily"}, {"recurringChargeDay", "Funday"}, {"type", "Fine"}} << 0u << 0u << 0u;
    QTest::newRow("names in lower case") << "trucks"
        << QJsonObject{{"recurring", "weekly"}, {"recurringChargeDay", "monday"}} << 0u << 0u << 0u;
    QTest::newRow("null day") << "trucks"
        << QJsonObject{{"recurring", "Weekly"}, {"recurringChargeDay", QJsonValue::Null}} << 1u << 0u << 0u;
}

void TestUnitEditors::planLoad()
{
    QFETCH(QString, unit);
    QFETCH(QJsonObject, row);
    QFETCH(uint, recurring);
    QFETCH(uint, day);
    QFETCH(uint, type);
    // Fields that are the same in all cases are added here. QFETCH made a local copy, so the data
    // table is not changed.
    row["id"] = 9;
    row["companyId"] = 4;
    row["accountId"] = 21;
    row["dateFrom"] = "2026-01-05";
    row["rate"] = 12.5;
    server->script("GET", unit + "/1/recurring-charges/9", {QJsonObject{{"body", row}}});
    auto plan = planOf(unit);
    plan->setUnitId("1");
    // Attached before the load to count its signals. "Biweekly" must give exactly one change, from
    // 0 to 2, and an unknown name none, since the value stays 0.
    QSignalSpy recurringChanged(plan.get(), &UnitRecurringChargeModel::recurringChanged);
    QString accountAtChange;
    connect(plan.get(), &UnitRecurringChargeModel::invoicingCompanyChanged, this,
            [&] { accountAtChange = plan->accountId(); });
    QVERIFY(loadAndSettle(*plan, "9"));
    QCOMPARE(plan->errorText(), QString());
    QCOMPARE(plan->recurring(), recurring);
    QCOMPARE(plan->chargeDay(), day);
    QCOMPARE(plan->type(), type);
    QCOMPARE(recurringChanged.size(), recurring == 0 ? 0 : 1);
    QCOMPARE(plan->invoicingCompany(), QStringLiteral("4"));
    // The same order as for a single charge: the account is in place before the change of company
    // is announced.
    QCOMPARE(accountAtChange, QStringLiteral("21"));
    QCOMPARE(plan->startDate(), QDate(2026, 1, 5));
    QVERIFY(!plan->endDate().isValid());
    QCOMPARE(plan->warning(), QString());
}

void TestUnitEditors::planSentDay_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<uint>("recurring");
    QTest::addColumn<uint>("day");
    QTest::addColumn<int>("sentDay");
    QTest::addColumn<QString>("storedDay");
    QTest::newRow("weekly on Tuesday") << "trucks" << 1u << 2u << 2 << "Tuesday";
    QTest::newRow("biweekly on Friday") << "trailers" << 2u << 5u << 5 << "Friday";
    // A weekday has a meaning just for weekly and biweekly plans. Here Friday (5) is set in the
    // model, yet 0 is sent and the server stores "None".
    QTest::newRow("monthly keeps no day") << "trucks" << 3u << 5u << 0 << "None";
    QTest::newRow("quarterly keeps no day") << "trailers" << 4u << 7u << 0 << "None";
}

void TestUnitEditors::planSentDay()
{
    QFETCH(QString, unit);
    QFETCH(uint, recurring);
    QFETCH(uint, day);
    QFETCH(int, sentDay);
    QFETCH(QString, storedDay);
    auto plan = planOf(unit);
    plan->setUnitId("1");
    QVERIFY(loadAndSettle(*plan, ""));
    QCOMPARE(plan->type(), 1u);
    QCOMPARE(plan->recurring(), 0u);
    plan->setRecurring(recurring);
    plan->setChargeDay(day);
    plan->setStartDate(QDate(2025, 12, 1));
    plan->setRate(55);
    plan->setDescription("Parking");
    bool success = false;
    QVERIFY(saveAndWait(*plan, &success));
    QVERIFY2(success, qPrintable(plan->errorText()));
    const QJsonObject body = StandInServer::bodyOf(sent(unit + "/1/recurring-charges", "POST").first());
    QCOMPARE(body["recurring"].toInt(), int(recurring));
    QCOMPARE(body["recurringChargeDay"].toInt(), sentDay);
    QCOMPARE(body["type"].toInt(), 1);
    QCOMPARE(body["dateFrom"].toString(), QStringLiteral("2025-12-01"));
    // The key must be there with the value null. A missing key would read as undefined, for which
    // isNull() is false.
    QVERIFY(body["dateTo"].isNull());
    const QJsonObject stored =
        server->call("GET", unit + "/1/recurring-charges/" + plan->itemId(), {}, admin).json().object();
    QCOMPARE(stored["recurringChargeDay"].toString(), storedDay);
    // The server's name for the frequency equals the text shown to the user, so changing that
    // wording breaks this check.
    QCOMPARE(stored["recurring"].toString(), TruckRecurringChargeModel::recurrenceText(int(recurring)));
}

void TestUnitEditors::planReadOnlyWithoutChargesRight_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("readOnly");
    // The right to edit the unit itself is not enough: without the charges right the plan stays
    // read-only.
    QTest::newRow("truck, trucks edit only") << "trucks" << QList<int>{RightsChecker::TruckEdit} << true;
    QTest::newRow("truck, charges edit") << "trucks" << QList<int>{RightsChecker::TruckEdit, RightsChecker::TruckChargesEdit} << false;
    QTest::newRow("trailer, trailers edit only") << "trailers" << QList<int>{RightsChecker::TrailerEdit} << true;
}

void TestUnitEditors::planReadOnlyWithoutChargesRight()
{
    QFETCH(QString, unit);
    QFETCH(QList<int>, rights);
    QFETCH(bool, readOnly);
    grantRights(rights);
    auto plan = planOf(unit);
    plan->setUnitId("1");
    QVERIFY(loadAndSettle(*plan, ""));
    QCOMPARE(plan->readOnly(), readOnly);
}

// --- inspections ---

void TestUnitEditors::inspectionTypeTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("truck");
    QTest::addColumn<QString>("trailer");
    QTest::newRow("0") << 0 << " " << " ";
    QTest::newRow("1") << 1 << "Annual Inspection" << "Annual Inspection";
    QTest::newRow("2") << 2 << "Planned Maintenance Inspection" << "Planned Maintenance Inspection";
    QTest::newRow("3") << 3 << "Quarterly Inspection" << "Quarterly Inspection";
    // The one number whose meaning depends on the unit. The numbers around it are shared.
    QTest::newRow("4") << 4 << "Tread Wear Inspection" << "Reefer Unit PM Service";
    QTest::newRow("5") << 5 << "On the Road Inspection" << "On the Road Inspection";
    QTest::newRow("6") << 6 << "" << "";
    QTest::newRow("-1") << -1 << "" << "";
}

void TestUnitEditors::inspectionTypeTexts()
{
    QFETCH(int, value);
    QFETCH(QString, truck);
    QFETCH(QString, trailer);
    // The function is overloaded on the two enums. The cast picks the overload, so the same number
    // can give a truck's or a trailer's text.
    QCOMPARE(inspectionTypeText(TruckInspectionModel::Type(value)), truck);
    QCOMPARE(inspectionTypeText(TrailerInspectionModel::Type(value)), trailer);
}

void TestUnitEditors::inspectionParts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("record");   // "new", "with file" (the demo one), "without file"
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("fileName"); // stored afterwards
    QTest::newRow("truck, new without file") << "trucks" << "new" << false << "";
    QTest::newRow("trailer, new with a file") << "trailers" << "new" << true << "scan report.pdf";
    // Must stay ahead of the next row. That one replaces the file of the same demo record, and the
    // server keeps the change, so afterwards the stored name would be "scan report.pdf".
    QTest::newRow("truck, file left alone") << "trucks" << "with file" << false << "annual-inspection.pdf";
    QTest::newRow("truck, file replaced") << "trucks" << "with file" << true << "scan report.pdf";
    QTest::newRow("trailer, no file kept none") << "trailers" << "without file" << false << "";
}

void TestUnitEditors::inspectionParts()
{
    QFETCH(QString, unit);
    QFETCH(QString, record);
    QFETCH(bool, choose);
    QFETCH(QString, fileName);
    const bool truck = unit == QLatin1String("trucks");
    const QString collection = unit + "/1/inspections";
    QString id;
    if (record != QLatin1String("new")) {
        const QJsonArray rows = server->call("GET", collection + "/list?sort=id&fields=id,fileName", {}, admin)
                                    .json().object()["items"].toArray();
        for (const QJsonValue &row : rows) {
            // Both sides are yes-or-no values. For "with file" the right side is false, so the
            // first row whose file name is not empty matches; for "without file" it is true and an
            // empty name matches.
            if (row["fileName"].toString().isEmpty() == (record == QLatin1String("without file"))) {
                id = QString::number(row["id"].toInteger());
                break;
            }
        }
        QVERIFY(!id.isEmpty());
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("scan report.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 scanned report");
    // Closing writes the buffered content to disk, before the model reads the file by its path.
    file.close();

    auto inspection = inspectionOf(unit);
    inspection->setUnitId("1");
    QVERIFY(loadAndSettle(*inspection, id));
    // Lets the queued handling of the loaded file name finish first, so it cannot mix with the
    // path chosen next.
    QCoreApplication::processEvents();
    if (choose)
        inspection->setFileName(path);
    // Tread wear for a truck, the reefer unit's service for a trailer.
    inspection->setType(truck ? int(TruckInspectionModel::TreadWear) : int(TrailerInspectionModel::RUPMS));
    inspection->setReading(1234);
    inspection->setComment("Checked");
    // The choice of a file takes effect in a queued handler. It has to run before the save, which
    // sends the file just when it counts as changed.
    QCoreApplication::processEvents();
    bool success = false;
    QVERIFY(saveAndWait(*inspection, &success));
    QVERIFY2(success, qPrintable(inspection->errorText()));
    const QJsonArray calls = id.isEmpty() ? sent(collection, "POST") : sent(collection + "/" + id, "PUT");
    QCOMPARE(calls.size(), 1);
    const QString body = calls.first()["body"].toString();
    const QString key = truck ? "truckId" : "trailerId";
    const QString reading = truck ? "odometer" : "serviceHours";
    QStringList expected{key, "comments", "date", reading, "type"};
    // The file part goes out just for a newly chosen file. When it is missing from an update, the
    // server keeps the stored file, as the row "file left alone" shows.
    if (choose)
        expected.prepend("file|scan report.pdf");
    QStringList parts = partsOf(body);
    // The order of the parts in the body does not matter, so both lists are sorted before they are
    // compared.
    parts.sort();
    expected.sort();
    QCOMPARE(parts, expected);
    // Inspections send the type by name, whereas charges and plans send a number. Both units use
    // the number 4 here, but the names differ.
    QCOMPARE(partValue(body, "type"), truck ? QStringLiteral("TreadWear") : QStringLiteral("RUPMS"));
    QCOMPARE(partValue(body, key), QStringLiteral("1"));
    QCOMPARE(partValue(body, reading), QStringLiteral("1234"));

    const QString saved = collection + "/" + inspection->itemId();
    const QJsonObject stored = server->call("GET", saved, {}, admin).json().object();
    QCOMPARE(stored["type"].toString(), truck ? QStringLiteral("TreadWear") : QStringLiteral("RUPMS"));
    QCOMPARE(stored["fileName"].toString(), fileName);
    // Fetches the file itself, as the record could hold a name without content behind it. With no
    // file the server answers 404.
    const StandInServer::Reply media = server->call("GET", saved + "/file", {}, admin);
    if (fileName.isEmpty()) {
        QCOMPARE(media.status, 404);
    } else {
        QCOMPARE(media.status, 200);
        if (choose)
            QCOMPARE(media.body, QByteArray("%PDF-1.4 scanned report"));
    }
}

void TestUnitEditors::inspectionFileRefused_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("truck, a folder") << "trucks" << "folder" << "Can not open file!";
    QTest::newRow("trailer, file gone") << "trailers" << "gone" << "Can not open file!";
    QTest::newRow("truck, empty file") << "trucks" << "empty" << "Unable to upload empty file";
}

void TestUnitEditors::inspectionFileRefused()
{
    QFETCH(QString, unit);
    QFETCH(QString, kind);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QString path = folder.filePath("report.pdf");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir("scans"));
        path = folder.filePath("scans");
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The "empty" case skips the write, so opening and closing leaves a file of 0 bytes.
        if (kind == QLatin1String("gone"))
            file.write("report");
        file.close();
    }
    auto inspection = inspectionOf(unit);
    inspection->setUnitId("1");
    QVERIFY(loadAndSettle(*inspection, ""));
    inspection->setFileName(path);
    inspection->setType(1);
    inspection->setComment("Checked");
    QCoreApplication::processEvents();
    QVERIFY(inspection->fileChanged());
    // Deleted after the choice was registered and before the save, so the model has to cope with a
    // file that vanished in between.
    if (kind == QLatin1String("gone"))
        QVERIFY(QFile::remove(path));
    bool success = true;
    QVERIFY(saveAndWait(*inspection, &success));
    QVERIFY(!success);
    QCOMPARE(inspection->errorText(), error);
    // A folder or a vanished file is noticed before anything is sent. An empty file can be opened,
    // so it goes out in one POST and the refusal comes after that.
    QCOMPARE(sent(unit + "/1/inspections", "POST").size(), kind == QLatin1String("empty") ? 1 : 0);
}

void TestUnitEditors::inspectionSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("valid");
    // 25 * 1024 * 1024 = 26214400 bytes. The limit itself is still accepted, and one byte more is
    // refused.
    QTest::newRow("25 MiB") << qint64(26214400) << true;
    QTest::newRow("one byte more") << qint64(26214401) << false;
}

void TestUnitEditors::inspectionSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, valid);
    QTemporaryDir folder;
    const QString path = folder.filePath("large.pdf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Sets the length without writing 25 MiB of content. Just the size matters to this test.
    QVERIFY(file.resize(size));
    file.close();
    TruckInspectionModel inspection;
    inspection.setUnitId("1");
    QVERIFY(loadAndSettle(inspection, ""));
    inspection.setFileName(path);
    QCoreApplication::processEvents();
    QSignalSpy validated(&inspection, &EditModel::validated);
    inspection.validate();
    // Checked right after the call without running the event loop, so validate() must emit its
    // verdict before it returns. The other fields keep the values of a new record, which pass,
    // leaving the size to decide.
    QCOMPARE(validated.size(), 1);
    QCOMPARE(validated.first().first().toBool(), valid);
    QCOMPARE(inspection.errorText(), valid ? QString() : QStringLiteral("File size must be less than 25 Mb!"));
}

void TestUnitEditors::inspectionFileChange()
{
    // The demo inspection with its file, as seeded.
    server->reset();
    TruckInspectionModel inspection;
    inspection.setUnitId("1");
    // A new record: nothing loaded, so any file chosen counts.
    QVERIFY(loadAndSettle(inspection, ""));
    QCoreApplication::processEvents();
    QVERIFY(inspection.fileChanged());
    // Dated today where the company is.
    QCOMPARE(inspection.date().date(), StandInServer::companyToday());

    // The lowest id is the seeded inspection that has a file. This holds because the server was
    // reset above; inspectionParts() may have replaced its file before.
    const qint64 withFile = firstId("trucks/1/inspections");
    // The same model is used again on purpose: the changed mark left from the new record must be
    // cleared by this load.
    QVERIFY(loadAndSettle(inspection, QString::number(withFile)));
    QCOMPARE(inspection.fileName(), QStringLiteral("annual-inspection.pdf"));
    QCoreApplication::processEvents();
    // The name just read is the stored one.
    QVERIFY(!inspection.fileChanged());
    // A chosen path is not: it counts once the queued handler ran.
    inspection.setFileName("/tmp/annual-inspection.pdf");
    // Still unchanged, as the handler is only queued. The chosen path ends in the stored file
    // name, yet counts as a new file once the handler has run.
    QVERIFY(!inspection.fileChanged());
    QCoreApplication::processEvents();
    QVERIFY(inspection.fileChanged());
}

void TestUnitEditors::inspectionLoadTypes_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("truck tread wear") << "trucks" << "TreadWear" << 4;
    QTest::newRow("trailer reefer service") << "trailers" << "RUPMS" << 4;
    // Each unit knows just its own names: "RUPMS" is 4 for a trailer but unknown, so 0, for a
    // truck.
    QTest::newRow("truck, trailer's name") << "trucks" << "RUPMS" << 0;
    QTest::newRow("trailer, other case") << "trailers" << "onTheRoad" << 0;
    QTest::newRow("truck, missing") << "trucks" << "" << 0;
}

void TestUnitEditors::inspectionLoadTypes()
{
    QFETCH(QString, unit);
    QFETCH(QString, name);
    QFETCH(int, type);
    // The row carries both readings with different values, so a model that read the other unit's
    // key would show it: a truck must give 5100 and a trailer 320.
    QJsonObject row{{"id", 4}, {"comments", "Fine"}, {"date", "2026-02-03T10:15:00.000Z"}, {"odometer", 5100},
                    {"serviceHours", 320}, {"fileName", "scan.pdf"}};
    // An empty name in the table means that the key is left out of the answer, not that it is sent
    // empty.
    if (!name.isEmpty())
        row["type"] = name;
    server->script("GET", unit + "/1/inspections/4", {QJsonObject{{"body", row}}});
    auto inspection = inspectionOf(unit);
    inspection->setUnitId("1");
    QVERIFY(loadAndSettle(*inspection, "4"));
    QCOMPARE(inspection->errorText(), QString());
    QCOMPARE(inspection->type(), type);
    QCOMPARE(inspection->comment(), QStringLiteral("Fine"));
    QCOMPARE(inspection->reading(), unit == QLatin1String("trucks") ? 5100 : 320);
    QCOMPARE(inspection->fileName(), QStringLiteral("scan.pdf"));
    QVERIFY(inspection->date().isValid());
}

void TestUnitEditors::trailerType_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<QList<int>>("values");
    // The reefer service, 4, is missing from the plain list, and it is appended behind 5 instead
    // of being sorted in.
    const QList<int> plain{0, 1, 2, 3, 5};
    QTest::newRow("none") << QStringList{} << plain;
    QTest::newRow("reefer") << QStringList{"R"} << QList<int>{0, 1, 2, 3, 5, 4};
    // Setting the same trailer type again must not add a second reefer entry. The code has to be
    // exactly "R": neither "RA" nor "r" brings the entry in.
    QTest::newRow("reefer twice") << QStringList{"R", "R"} << QList<int>{0, 1, 2, 3, 5, 4};
    QTest::newRow("other reefer code") << QStringList{"RA"} << plain;
    QTest::newRow("lower case") << QStringList{"r"} << plain;
    QTest::newRow("van") << QStringList{"V"} << plain;
}

void TestUnitEditors::trailerType()
{
    QFETCH(QStringList, types);
    QFETCH(QList<int>, values);
    TrailerInspectionModel inspection;
    for (const QString &type : types)
        inspection.setTrailerType(type);
    QList<int> shown;
    for (int row = 0; row < inspection.typesModel()->rowCount(); ++row)
        shown.append(inspection.typesModel()->index(row, 0).data(ComboBoxListModel::ValueRole).toInt());
    QCOMPARE(shown, values);
    const int last = inspection.typesModel()->rowCount() - 1;
    // Just the lists that end in 4 have the reefer entry, so its text is checked for those alone.
    if (values.last() == 4) {
        QCOMPARE(inspection.typesModel()->index(last, 0).data(ComboBoxListModel::TextRole).toString(),
                 QStringLiteral("Reefer Unit PM Service"));
    }
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included below,
// after the class, or its meta-object code would not be linked.
QTEST_MAIN(TestUnitEditors)
#include "tst_uniteditors.moc"
