// Tickets and roadside inspections against the stand-in: the list of violation
// codes and its file rules, the enumerations as key names and texts, what a load
// reply sets and what a save sends for tickets, inspections and their violations,
// the ticket links and violation deletes with their guards, and the counters.
#include "../network/networkfixture.h"
#include "editmodelwaits.h"
#include "gui/models/edit/editfieldsmodel.h"
#include "gui/models/pickers/comboboxlistmodel.h"
#include "gui/models/pickers/suggestionslistfiltermodel.h"
#include "gui/models/safety/inspectionmodel.h"
#include "gui/models/safety/inspectionviolationmodel.h"
#include "gui/models/safety/ticketmodel.h"
#include "gui/models/safety/violationlistmodel.h"
#include "gui/models/tables/columnsmodel.h"
#include "gui/models/tables/tablemodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "gui/tools/catalogues/tablesfactory.h"
#include "gui/models/tables/httptablelistmodel.h"
#include "temporaryhome.h"
#include "testwaits.h"

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// TMS_SAFETY_TEST_DATA has to be a string literal, since it is joined to the file name at compile
// time. Several tests count eight rows in this fixture and read some of them by position, so
// adding, removing or moving a row means changing violationList, violationListReadOnce and pickers
// as well.
const QString kFixture = QStringLiteral(TMS_SAFETY_TEST_DATA "/violation_codes.csv");
// The two roles are written out as numbers here, so they have to follow the roles under which the
// violation list and its filter give the display text and the bare code.
constexpr int kTextRole = Qt::UserRole + 1;
constexpr int kIdRole = Qt::UserRole + 2;

// Asks the factory for the edit model registered under the name and hands its ownership to the
// caller. The cast yields null when that model is not a T; pickers() checks this for the three
// names used in these tests.
template<typename T>
std::unique_ptr<T> editor(const char *name)
{
    return std::unique_ptr<T>(qobject_cast<T *>(EditFactory::model(QString::fromLatin1(name))));
}

// Reads one role from the first column of the top-level rows, in row order. Comparing the result
// with a list therefore checks number, order and duplicates at once, and works the same on the
// violation list and on a filter over it.
QStringList column(const QAbstractItemModel *model, int role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(model->index(row, 0).data(role).toString());
    return values;
}

} // namespace

class TestRoadsideRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    // Answers with what a test scripts for a method and path. Tests that script nothing, such as
    // ticketChildren, work on the records it stores itself.
    std::unique_ptr<StandInServer> server;
    // The stand-in as ./run starts it, for the walks through the demo; made on first use.
    std::unique_ptr<StandInServer> demo;
    // Bound to server until demoRoadsideListShowsCompanyAndDefender replaces it with a session on
    // demo.
    std::unique_ptr<ClientSession> session;

    // "METHOD path" of each request since the journal was cleared.
    QStringList requests(const QString &pathPart) const
    {
        // Keeps the order of the journal, so a comparison with a list also checks the sequence of
        // requests. The part up to and including "api/app/" is cut off, which is 8 characters:
        // "/api/app/tickets/5" has it at position 1, so mid(9) leaves "tickets/5". A path without
        // that part stays whole.
        QStringList list;
        for (const QJsonValue &entry : server->journal(pathPart)) {
            const QJsonObject object = entry.toObject();
            QString path = object.value("path").toString();
            const qsizetype root = path.indexOf(u"api/app/");
            if (root >= 0)
                path = path.mid(root + 8);
            list.append(object.value("method").toString() + u' ' + path);
        }
        return list;
    }
    // Gives the body only when exactly one matching request was sent. None or several give an
    // empty object, so the size check that callers make on the body fails for a save that was sent
    // twice as well as for one that was never sent.
    QJsonObject onlyBody(const QString &path, const char *method) const
    {
        const QJsonArray sent = server->journal(path, method);
        return sent.size() == 1 ? StandInServer::bodyOf(sent.first()) : QJsonObject();
    }

private slots:
    // Qt Test runs these slots in the order of declaration and calls a slot ending in _data first
    // to fill the rows of the test it is named after.
    void initTestCase();
    void init();
    void violationList_data();
    void violationList();
    void violationListReadOnce();
    void violationListBadFiles_data();
    void violationListBadFiles();
    void enumerations_data();
    void enumerations();
    void pickers();
    void ticketReply_data();
    void ticketReply();
    void ticketSave_data();
    void ticketSave();
    void ticketChildren();
    void loadFailures_data();
    void loadFailures();
    void violationSave_data();
    void violationSave();
    void violationLoad();
    void inspectionReply_data();
    void inspectionReply();
    void inspectionSave_data();
    void inspectionSave();
    void inspectionChildren();
    void childRequests_data();
    void childRequests();
    void childRequestFailure();
    void counters();

    // Moves the client session over to the demo server and does not put it back, so tests that
    // script server through the client have to be declared before this one.
    void demoRoadsideListShowsCompanyAndDefender();
    void demoRecordsNameTheirLinks_data();
    void demoRecordsNameTheirLinks();
};

// Runs once. The temporary home is made before the server and the session, and the client is
// pointed at the server before signing in. If a check fails here, Qt Test does not run the test
// functions.
void TestRoadsideRecords::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
}

// Runs before each data row, not just before each test function. Without it a scripted reply could
// answer a later row, and onlyBody() would count requests of earlier rows. The source path is set
// back because violationListReadOnce and violationListBadFiles point the list at other files.
void TestRoadsideRecords::init()
{
    server->clearScripts();
    server->clearJournal();
    ViolationListModel::setSourcePath(kFixture);
}

// Rows are picked by their position in the fixture. The expected text is the code, a blank and the
// description, while the id is the code alone. The rows with a repeated code show that duplicates
// are kept as rows of their own, even when the text is the same too.
void TestRoadsideRecords::violationList_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");

    // The byte-order mark reaches no field; quotes, commas, blanks and non-ASCII survive.
    QTest::newRow("first row") << 0 << "171.2(a)" << "171.2(a) Failure to comply with HM regulations";
    // The description holds both quotes and a comma, so a reader that split at each comma or kept
    // the quoting of the file would give another text here.
    QTest::newRow("doubled quotes") << 3 << "172.203(n)"
                                    << "172.203(n) Shipping paper lacks the word \"HOT\", elevated temperature";
    QTest::newRow("same code, other text") << 2 << "171.2(c)"
                                           << "171.2(c) Transporting a package not prepared per regulations";
    QTest::newRow("same code, same text") << 6 << "393.45PC"
                                          << "393.45PC Brake Tubing and Hose Adequacy - Connections to Power Unit";
    // The expected text ends in two blanks, so trimming the field would fail this row.
    QTest::newRow("trailing blanks, non-ASCII") << 7 << "391.11B2"
                                                << u"391.11B2 Driver\u2019s English proficiency \u2020  "_s;
}

void TestRoadsideRecords::violationList()
{
    QFETCH(int, row);
    QFETCH(QString, id);
    QFETCH(QString, text);

    ViolationListModel model;
    // Watches the model for as long as the test runs and reports breaches of the item model
    // contract, such as a wrong parent or an index outside the rows.
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(model.index(row, 0).data(kIdRole).toString(), id);
    QCOMPARE(model.index(row, 0).data(kTextRole).toString(), text);
}

// Follows the read counter through three situations: two models on one file, a file that is not
// there yet, and the same path once the file exists. The checks build on each other, as the last
// count is relative to the value taken at the start.
void TestRoadsideRecords::violationListReadOnce()
{
    // An earlier test may already have had the fixture read. Going to another path and back makes
    // the next model read it anew, whatever ran before.
    ViolationListModel::setSourcePath(QString());
    ViolationListModel::setSourcePath(kFixture);
    const int reads = ViolationListModel::reads();
    ViolationListModel first;
    ViolationListModel second;
    // Two models, one read: the second takes the rows that the first one read.
    QCOMPARE(ViolationListModel::reads(), reads + 1);
    QCOMPARE(second.rowCount(), 8);

    // Looked up by the exact code; typed words match in any letter case.
    SuggestionsListFilterModel filter;
    filter.setModel(&second);
    // Two rows carry the code 171.2(c). The lookup gives the text about offering, not the one
    // about transporting that violationList expects in row 2. With a capital C the code is
    // unknown, and the result is an empty string.
    QCOMPARE(filter.getNameById(u"171.2(c)"_s), u"171.2(c) Offering a package not prepared per regulations"_s);
    QCOMPARE(filter.getNameById(u"171.2(C)"_s), QString());
    // The code is read through the filter, so the single entry shows that the other seven rows are
    // hidden.
    filter.setSearchText(u"speeding 6-10"_s);
    QCOMPARE(column(&filter, kIdRole), QStringList{u"392.2-SLLS2"_s});

    // A file that cannot be read leaves the list empty, and the next model tries again.
    QTemporaryDir dir;
    // The name lies in a new, empty directory, so nothing can be read there until the copy below.
    // QFile::copy would also refuse to overwrite an existing file.
    const QString later = dir.filePath(u"codes.csv"_s);
    ViolationListModel::setSourcePath(later);
    ViolationListModel missing;
    QCOMPARE(missing.rowCount(), 0);
    QVERIFY(QFile::copy(kFixture, later));
    ViolationListModel found;
    QCOMPARE(found.rowCount(), 8);
    // One read for the fixture and one for the copied file. The attempt on the missing file is not
    // counted, although it was made in between.
    QCOMPARE(ViolationListModel::reads(), reads + 2);

    // The program's own list holds the telling rows of the published one.
    ViolationListModel::setSourcePath(u":/res/models/violation_codes.csv"_s);
    ViolationListModel published;
    // Only a lower bound and two codes are checked, so the shipped list can grow without a change
    // here, as long as 171.2(a) stays its first row.
    QVERIFY(published.rowCount() >= 4);
    QCOMPARE(published.index(0, 0).data(kIdRole).toString(), u"171.2(a)"_s);
    QVERIFY(column(&published, kIdRole).contains(u"392.2-SLLS2"_s));
}

// Gives the raw bytes of a file and the ids that the list must hold afterwards, in order. Broken
// input costs no more than the rows it touches, and a row that is merely too short stays in the
// list.
void TestRoadsideRecords::violationListBadFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("ids");

    // The second field is the one that becomes the id. Putting this row before and after a broken
    // one shows whether reading went on behind it.
    const QByteArray good = "Unsafe Driving,392.2-SLLS2,Speeding,Speeding 2,4,Yes\r\n";
    // Four lines give four rows: a line with one field has no code and gets an empty id, a line
    // with two fields still gives 393.9, and the complete rows around them are read as usual.
    QTest::newRow("short rows") << good + "Only a category\r\nCat,393.9\r\n" + good
                                << QStringList{"392.2-SLLS2", "", "393.9", "392.2-SLLS2"};
    // An open quote swallows the rest of the file; the rows before it stay.
    QTest::newRow("open quote") << good + "Cat,395.8,\"never closed,g,1,No\r\n" + good
                                << QStringList{"392.2-SLLS2"};
    // A "$" field is an amount whose commas belong to it up to its decimal point.
    QTest::newRow("amount field") << good + "Cat,$1,2,desc,g,1,No\r\n" << QStringList{"392.2-SLLS2", "$1,2,desc"};
    // No bytes mean no rows, not one row with an empty id.
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

// Writes the bytes to a file in a fresh directory for each data row. The path is therefore new
// each time, and rows read for an earlier file cannot be taken for this one.
void TestRoadsideRecords::violationListBadFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, ids);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"codes.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the buffered bytes to disk; a model made before that could read a file that
    // is still empty.
    file.close();
    ViolationListModel::setSourcePath(path);
    ViolationListModel model;
    QAbstractItemModelTester tester(&model);
    QCOMPARE(column(&model, kIdRole), ids);
}

// The key names are also what goes over the wire: ticketSave and inspectionSave expect them in the
// request, and the reply tests send them. Their spelling, odd as it may look, is part of the
// protocol, so renaming an enumerator changes what is sent and understood.
void TestRoadsideRecords::enumerations_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");     // -1: no key
    QTest::addColumn<QString>("text");  // of the class's text function, when it has one

    QTest::newRow("ticket pending") << "TicketStatus" << "Pending" << 1 << "Pending";
    QTest::newRow("ticket close") << "TicketStatus" << "Close" << 2 << "Close";
    QTest::newRow("ticket court empty") << "TicketCourt" << "Empty" << 0 << "";
    QTest::newRow("ticket convicted") << "TicketCourt" << "ConvincedOfOriginalCharge" << 3
                                      << "Convicted of a Original Charge";
    // Only the spelling used by the enumeration is a key. The other one is unknown, and the text
    // function gives an empty string for -1.
    QTest::newRow("ticket court, spelt right") << "TicketCourt" << "ConvictedOfOriginalCharge" << -1 << "";
    QTest::newRow("inspection open") << "Status" << "Open" << 0 << "Open";
    // Keys are matched with regard to letter case, so "open" is not "Open". The reply tests rely
    // on the same rule with "pending" and "WALKAROUND".
    QTest::newRow("inspection, other case") << "Status" << "open" << -1 << "";
    QTest::newRow("level none") << "Level" << "None" << 0 << "";
    QTest::newRow("level walkaround") << "Level" << "Walkaround" << 2 << "Walkaround";
    QTest::newRow("level enhanced") << "Level" << "Enhanced" << 6 << "Enhanced Inspection";
    // A number in text form is not taken as a key, even though 2 is the value of Walkaround.
    QTest::newRow("level as number") << "Level" << "2" << -1 << "";
    QTest::newRow("court dismissed") << "Court" << "NotGuiltyOrDismissed" << 1 << "Not Guilty / Dismissed";
    // Source and DataQ have no text function in the table of enumerations(), so the empty text in
    // these rows is not compared with anything.
    QTest::newRow("source fmca") << "Source" << "FmcaDownload" << 1 << "";
    QTest::newRow("source fmcsa") << "Source" << "FmcsaDownload" << -1 << "";
    QTest::newRow("dataq closed") << "DataQ" << "ClosedWithAction" << 6 << "";
}

void TestRoadsideRecords::enumerations()
{
    QFETCH(QString, enumeration);
    QFETCH(QString, key);
    QFETCH(int, value);
    QFETCH(QString, text);

    using Text = QString (*)(int);
    // Maps the short names of the data rows to an enumeration and its text function. The functions
    // are static, so plain pointers are enough, and a null pointer marks an enumeration without
    // one. A data row has to use one of these names, as value() gives an invalid QMetaEnum for
    // others.
    const QHash<QString, std::pair<QMetaEnum, Text>> enums{
        {u"TicketStatus"_s, {QMetaEnum::fromType<TicketModel::Status>(), &TicketModel::statusText}},
        {u"TicketCourt"_s, {QMetaEnum::fromType<TicketModel::CourtResult>(), &TicketModel::courtResultText}},
        {u"Status"_s, {QMetaEnum::fromType<InspectionModel::Status>(), &InspectionModel::statusText}},
        {u"Level"_s, {QMetaEnum::fromType<InspectionModel::InspectionLevel>(), &InspectionModel::levelText}},
        {u"Court"_s, {QMetaEnum::fromType<InspectionModel::CourtResult>(), &InspectionModel::courtResultText}},
        {u"Source"_s, {QMetaEnum::fromType<InspectionModel::Source>(), nullptr}},
        {u"DataQ"_s, {QMetaEnum::fromType<InspectionModel::DataQStatus>(), nullptr}},
    };
    const auto [meta, function] = enums.value(enumeration);
    bool known = false;
    // The known flag tells a missing key from an enumerator, so that -1 in the data stands for "no
    // such key" alone.
    const int read = meta.keyToValue(key.toLatin1().constData(), &known);
    QCOMPARE(known ? read : -1, value);
    // The way back matters as well, because a save turns the value of the property into its key.
    if (value >= 0)
        QCOMPARE(QString::fromLatin1(meta.valueToKey(value)), key);
    if (function)
        QCOMPARE(function(known ? read : -1), text);
}

// Checks what the pages offer for choice: the entries of each picker, the customisable fields, and
// the child lists with their columns. It needs no load, since these models are there as soon as
// the editor is made.
void TestRoadsideRecords::pickers()
{
    auto ticket = editor<TicketModel>("tickets");
    auto inspection = editor<InspectionModel>("inspections");
    auto violation = editor<InspectionViolationModel>("inspections_violations");
    QVERIFY(ticket && inspection && violation);
    // Looking a type up by its name works only if it is registered under exactly that name, so
    // this checks the registration after the editors have been made.
    QCOMPARE(QMetaType::fromName("TicketModel::Status"), QMetaType::fromType<TicketModel::Status>());
    QCOMPARE(QMetaType::fromName("TicketModel::CourtResult"), QMetaType::fromType<TicketModel::CourtResult>());

    // Turns a picker into "text=value" strings in display order, so one comparison covers text,
    // value and order. The tester checks the model while it is being read.
    const auto rows = [](QAbstractListModel *model) {
        QAbstractItemModelTester tester(model);
        QStringList list;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            list.append(index.data(ComboBoxListModel::TextRole).toString() + u'='
                        + index.data(ComboBoxListModel::ValueRole).toString());
        }
        return list;
    };
    // The order shown differs from the order of the values: Close with 2 stands before Pending
    // with 1. A row number must therefore not be used as the status.
    const QStringList statuses{"Open=0", "Close=2", "Pending=1"};
    // The entry for 0 shows a single blank, while courtResultText gives an empty string for the
    // same value.
    const QStringList results{" =0", "Not Guilty / Dismissed=1", "Convicted of a Different Charge=2",
                              "Convicted of a Original Charge=3"};
    QCOMPARE(rows(ticket->statusModel()), statuses);
    QCOMPARE(rows(ticket->courtResultsModel()), results);
    QCOMPARE(rows(inspection->statusModel()), statuses);
    QCOMPARE(rows(inspection->courtResultsModel()), results);
    QCOMPARE(rows(inspection->inspectionLevelsModel()),
             QStringList({" =0", "Full=1", "Walkaround=2", "Driver only=3", "Special Inspection=4", "Vehicle only=5",
                          "Enhanced Inspection=6"}));
    QCOMPARE(rows(inspection->sourceModel()), QStringList({" =0", "FMCSA Download=1", "Manual=2", "Other=3"}));
    QCOMPARE(rows(inspection->dataQStatusModel()).size(), 7);
    QCOMPARE(rows(inspection->dataQStatusModel()).at(4), u"Forwarded to Another Office for Resolution=4"_s);
    // The values of a unit are strings, as the driver is "D" beside "1" and "2". The unit
    // therefore has to stay text on its way through the editor and the request.
    QCOMPARE(rows(violation->unitsModel()), QStringList({"Truck=1", "Trailer=2", "Driver=D"}));
    // Both editors offer the violation list, here with the eight rows of the fixture that init()
    // selected.
    QCOMPARE(ticket->violationModel()->rowCount(), 8);
    QCOMPARE(violation->violationModel()->rowCount(), 8);

    // Sixteen customisable fields; Member and Amount can only be hidden.
    const EditFieldsModel *fields = ticket->fieldsModel();
    QCOMPARE(fields->rowCount(), 16);
    QCOMPARE(fields->index(0).data(EditFieldsModel::TextRole).toString(), u"Ticket #"_s);
    QCOMPARE(fields->index(15).data(EditFieldsModel::TextRole).toString(), u"Description"_s);
    for (int row = 0; row < fields->rowCount(); ++row) {
        QVERIFY(fields->index(row).data(EditFieldsModel::EditableVisibleRole).toBool());
        // Visibility can be changed for all sixteen fields. Rows 12 and 14 are the two that cannot
        // be made required, so inserting a field before them moves these numbers.
        QCOMPARE(fields->index(row).data(EditFieldsModel::EditableRequiredRole).toBool(), row != 12 && row != 14);
    }
    QCOMPARE(inspection->fieldsModel()->rowCount(), 0);

    // The child lists of an inspection, with the columns' help texts.
    QCOMPARE(inspection->ticketsModel()->tableName(), u"tickets"_s);
    // The list is called "inspection_violations", while the editor for its rows is registered as
    // "inspections_violations". The two names are not interchangeable.
    QCOMPARE(inspection->violationsModel()->tableName(), u"inspection_violations"_s);
    QCOMPARE(inspection->ticketsModel()->limitCount(), 25);
    const ColumnsModel *columns = inspection->violationsModel()->columns();
    QVERIFY(columns);
    // The tips are compared by position, so the order of the columns is fixed here along with
    // their number: 3 is the fourth column and 10 the last.
    QCOMPARE(columns->rowCount(), 11);
    QStringList tips;
    for (int i = 0; i < columns->rowCount(); ++i)
        tips.append(columns->index(i, 0).data(ColumnsModel::ToolTipRole).toString());
    QCOMPARE(tips.at(3), u"Out of service"_s);
    QCOMPARE(tips.at(10), u"Intermodal Equipment Provider"_s);
    QCOMPARE(inspection->ticketsModel()->columns()->rowCount(), 7);
}

// Pairs a reply with the property values it must lead to. An id may arrive as a number or a string
// and is always held as text, with 4 becoming "4"; both 0 and null mean no link and become an
// empty string. A date that does not exist, such as 2024-13-40, becomes a null date.
void TestRoadsideRecords::ticketReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("everything") << QJsonObject{{"id", 5}, {"ticketNumber", "T-1"}, {"violationCode", "392.2-SLLS2"},
                                               {"comments", "Speeding"}, {"memberComments", "rep"}, {"state", "TX"},
                                               {"orderId", 4}, {"trailerId", "3"}, {"truckId", 0},
                                               {"driverId", QJsonValue::Null}, {"defenderId", 2}, {"companyId", 1},
                                               {"courtDate", "2024-03-05"}, {"issuedDate", "2024-13-40"},
                                               {"deductible", true}, {"dot", true}, {"member", false}, {"paid", true},
                                               {"status", "Pending"}, {"courtResult", "ConvincedOfOriginalCharge"},
                                               {"amount", 150.25}}
                                << QVariantMap{{"ticketNumber", "T-1"}, {"violationCode", "392.2-SLLS2"},
                                               {"comments", "Speeding"}, {"memberComments", "rep"}, {"state", "TX"},
                                               {"orderId", "4"}, {"trailerId", "3"}, {"truckId", ""}, {"driverId", ""},
                                               {"defenderId", "2"}, {"companyId", "1"},
                                               {"courtDate", QDate(2024, 3, 5)}, {"issuedDate", QDate()},
                                               {"deductible", true}, {"dot", true}, {"member", false}, {"paid", true},
                                               {"status", 1}, {"courtResult", 3}, {"amount", 150.25}};
    // A missing or unknown enumeration key gives -1, not 0, because 0 is a real choice: Open for
    // the status and Empty for the court result. Missing amounts and texts fall back to 0 and an
    // empty string.
    QTest::newRow("unknown and missing keys") << QJsonObject{{"id", 5}, {"status", "pending"}}
                                              << QVariantMap{{"status", -1}, {"courtResult", -1}, {"amount", 0.0},
                                                             {"ticketNumber", ""}};
}

void TestRoadsideRecords::ticketReply()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QVariantMap, expected);

    server->script("GET", u"tickets/5"_s, {answer(200, reply)});
    auto model = editor<TicketModel>("tickets");
    QVERIFY(loadAndSettle(*model, u"5"_s));
    QCOMPARE(model->errorText(), QString());
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        // Reads the property by name. A name the model does not have gives an invalid QVariant,
        // which equals none of the expected values, so a misspelt key in the data fails.
        QVariant value = model->property(it.key().toLatin1());
        // The two enumeration properties are read through their typed getters and cast to int, as
        // the data rows hold plain numbers.
        if (it.key() == u"status")
            value = int(model->status());
        if (it.key() == u"courtResult")
            value = int(model->courtResult());
        QVERIFY2(value == it.value(), qPrintable(it.key() + u'=' + value.toString()));
    }
    // Each list tab counts for itself after the load.
    QTRY_COMPARE(requests(u"tickets/5"_s), QStringList({"GET tickets/5", "GET tickets/5/counters"}));
}

// Each row lists properties to write on a new ticket and the part of the request body they must
// lead to. The first row writes nothing and so fixes the defaults that a new ticket sends.
void TestRoadsideRecords::ticketSave_data()
{
    QTest::addColumn<QVariantMap>("writes");
    QTest::addColumn<QJsonObject>("expected");

    QTest::newRow("new ticket unchanged")
        << QVariantMap()
        << QJsonObject{{"status", "Open"}, {"courtResult", "Empty"}, {"amount", 0}, {"orderId", QJsonValue::Null},
                       {"trailerId", QJsonValue::Null}, {"truckId", QJsonValue::Null}, {"driverId", QJsonValue::Null},
                       {"defenderId", QJsonValue::Null}, {"companyId", QJsonValue::Null},
                       {"courtDate", QJsonValue::Null}, {"issuedDate", QJsonValue::Null}, {"deductible", false},
                       {"dot", false}, {"member", false}, {"paid", false}, {"ticketNumber", ""}, {"comments", ""}};
    // Ids go out as numbers, "57" as 57, and "0" goes out as null, the reverse of what ticketReply
    // expects for a load. Dates are sent as yyyy-MM-dd and enumerations by key.
    QTest::newRow("values") << QVariantMap{{"driverId", "0"}, {"truckId", "57"}, {"status", 1}, {"courtResult", 2},
                                           {"courtDate", QDate(2024, 3, 5)}, {"paid", true}, {"amount", 99.5},
                                           {"state", "TX"}}
                            << QJsonObject{{"driverId", QJsonValue::Null}, {"truckId", 57}, {"status", "Pending"},
                                           {"courtResult", "ConvincedOfDifferentCharge"}, {"courtDate", "2024-03-05"},
                                           {"paid", true}, {"amount", 99.5}, {"state", "TX"}};
    // The value 9 has no enumerator and -1 stands for an unknown key; both are sent as an empty
    // string, not as a number.
    QTest::newRow("values without a key") << QVariantMap{{"status", -1}, {"courtResult", 9}}
                                          << QJsonObject{{"status", ""}, {"courtResult", ""}};
}

void TestRoadsideRecords::ticketSave()
{
    QFETCH(QVariantMap, writes);
    QFETCH(QJsonObject, expected);

    server->script("POST", u"tickets"_s, {answer(200, QJsonObject{{"id", 41}})});
    auto model = editor<TicketModel>("tickets");
    // Loading with an empty id starts a new record, which is why the save below is a POST.
    QVERIFY(loadAndSettle(*model, QString()));
    for (auto it = writes.constBegin(); it != writes.constEnd(); ++it) {
        // Numbers from the data are cast to the enumeration of the property. The cast also lets
        // through values without an enumerator, which the last data row needs.
        QVariant value = it.value();
        if (it.key() == u"status")
            value = QVariant::fromValue(TicketModel::Status(value.toInt()));
        if (it.key() == u"courtResult")
            value = QVariant::fromValue(TicketModel::CourtResult(value.toInt()));
        // setProperty returns false when the class declares no such property, so a wrong name in
        // the data stops the test here.
        QVERIFY2(model->setProperty(it.key().toLatin1(), value), qPrintable(it.key()));
    }
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    const QJsonObject body = onlyBody(u"tickets"_s, "POST");
    // The body always has these 20 fields, whatever was written: the 21 of the full reply in
    // ticketReply_data without the id. A field added to the request has to be counted here.
    QCOMPARE(body.size(), 20);
    // A key left out reads as undefined, which differs from null. The rows expecting null
    // therefore demand that an empty link is sent, not dropped.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QVERIFY2(body.value(it.key()) == it.value(), qPrintable(it.key()));
    // The id comes from the reply to the POST, scripted as 41.
    QCOMPARE(model->itemId(), u"41"_s);
}

void TestRoadsideRecords::ticketChildren()
{
    auto model = editor<TicketModel>("tickets");
    QVERIFY(loadAndSettle(*model, QString()));
    QCOMPARE(model->filesModel()->property("path").toString(), QString());
    model->setTicketNumber(u"T-9"_s);
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY(success);
    const QString id = model->itemId();
    QCOMPARE(model->filesModel()->property("path").toString(), u"tickets/%1/files"_s.arg(id));
    QCOMPARE(model->commentsModel()->property("path").toString(), u"tickets/%1/comments"_s.arg(id));

    // A second editor has no state from the first one, so finding the number there shows that it
    // went to the server and came back.
    auto again = editor<TicketModel>("tickets");
    QVERIFY(loadAndSettle(*again, id));
    QCOMPARE(again->ticketNumber(), u"T-9"_s);
    QCOMPARE(again->status(), TicketModel::Status::Open);
}

void TestRoadsideRecords::loadFailures_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("answer");
    QTest::addColumn<QString>("error");

    // A reply of 200 with an empty object means that there is no such record, and the editor gives
    // its own message for it. With a 404 it shows the message from the reply.
    const QJsonObject empty = answer(200, QJsonObject());
    const QJsonObject missing = answer(404, QJsonObject{{"message", "There is no record 5"}});
    QTest::newRow("ticket, no row") << "tickets" << "tickets/5" << empty << "Not found!";
    QTest::newRow("ticket, error") << "tickets" << "tickets/5" << missing << "There is no record 5";
    QTest::newRow("inspection, no row") << "inspections" << "inspections/5" << empty << "Not found!";
    QTest::newRow("violation, error") << "inspections_violations" << "inspections/3/violations/5" << missing
                                      << "There is no record 5";
}

void TestRoadsideRecords::loadFailures()
{
    QFETCH(QString, table);
    QFETCH(QString, path);
    // From here on this variable hides the helper function answer(), so the script call below
    // passes the fetched object.
    QFETCH(QJsonObject, answer);
    QFETCH(QString, error);

    server->script("GET", path, {answer});
    std::unique_ptr<EditModel> model(EditFactory::model(table));
    // Only the path of a violation contains the inspection, and it has to be known before the
    // load. On a class that declares no such property the call just stores a dynamic one, so the
    // line can stand for all tables.
    model->setProperty("inspectionId", u"3"_s);
    QSignalSpy loaded(model.get(), &EditModel::loaded);
    QVERIFY(loadAndSettle(*model, u"5"_s));
    // The signal is sent once after a failed load too, so code waiting for it does not hang.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(model->errorText(), error);
    // The failed request stays the only one. After a good load ticketReply sees a request for the
    // counters under the same path, and here none may follow.
    QCOMPARE(requests(path), QStringList{u"GET "_s + path});
}

// The id decides between POST on the list and PUT on the single record. Without an inspection
// there is no address to send to, so nothing may leave the client.
void TestRoadsideRecords::violationSave_data()
{
    QTest::addColumn<QString>("inspection");
    QTest::addColumn<QString>("id");          // empty: new
    QTest::addColumn<QString>("request");     // "" when nothing may be sent

    QTest::newRow("new") << "7" << "" << "POST inspections/7/violations";
    QTest::newRow("existing") << "7" << "12" << "PUT inspections/7/violations/12";
    QTest::newRow("no inspection") << "" << "" << "";
}

void TestRoadsideRecords::violationSave()
{
    QFETCH(QString, inspection);
    QFETCH(QString, id);
    QFETCH(QString, request);

    // The record names inspection 99 although it is fetched under inspection 7. The save below
    // must still send 7, the inspection set on the editor.
    const QJsonObject stored{{"id", 12}, {"unit", "2"}, {"violationCode", "393.45PC"}, {"inspectionId", 99}};
    server->script("GET", u"inspections/7/violations/12"_s, {answer(200, stored)});
    server->script("POST", u"inspections/7/violations"_s, {answer(200, QJsonObject{{"id", 13}})});
    server->script("PUT", u"inspections/7/violations/12"_s, {answer(200, QJsonObject{{"id", 12}})});
    auto model = editor<InspectionViolationModel>("inspections_violations");
    // Set before the load, because the path of the load is built from it.
    model->setInspectionId(inspection);
    QVERIFY(loadAndSettle(*model, id));
    model->setViolationDiscovered(u"Lamp out"_s);
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    // An empty request in the data stands for a save that must fail, so success is expected just
    // when a request is.
    QCOMPARE(success, !request.isEmpty());
    QStringList sent = requests(u"violations"_s);
    // The existing violation is fetched first. That GET is taken out, leaving what the save itself
    // sent.
    sent.removeAll(u"GET inspections/7/violations/12"_s);
    QCOMPARE(sent, request.isEmpty() ? QStringList() : QStringList{request});
    if (request.isEmpty()) {
        QVERIFY(!model->errorText().isEmpty());
        return;
    }
    // Splits the expected request at the blank: "PUT inspections/7/violations/12" gives the path
    // from section 1 and the method from section 0.
    const QString path = request.section(u' ', 1);
    const QJsonObject body = onlyBody(path, request.section(u' ', 0, 0).toLatin1().constData());
    QCOMPARE(body.size(), 11);
    QCOMPARE(body.value("inspectionId"), QJsonValue(7));
    QCOMPARE(body.value("violationDiscovered").toString(), u"Lamp out"_s);
    // A new violation starts with unit "1", the truck; the existing one keeps the "2" from its
    // load. The code likewise stays empty or keeps its loaded value, so changing one field does
    // not disturb the others.
    QCOMPARE(body.value("unit").toString(), id.isEmpty() ? u"1"_s : u"2"_s);
    QCOMPARE(body.value("violationCode").toString(), id.isEmpty() ? QString() : u"393.45PC"_s);
    QCOMPARE(body.value("oos"), QJsonValue(false));
}

void TestRoadsideRecords::violationLoad()
{
    // A load keeps the page's inspection and clears the previous violation first;
    // a code the list lacks is kept.
    server->script("GET", u"inspections/7/violations/12"_s,
                   {answer(200, QJsonObject{{"id", 12}, {"unit", "D"}, {"violationCode", "999.9X"}, {"oos", true},
                                            {"inspectionId", 99}})});
    auto model = editor<InspectionViolationModel>("inspections_violations");
    model->setInspectionId(u"7"_s);
    // This text and the unit below are remains that the next load has to replace. The reply has no
    // iep, so it must end up empty instead of keeping the old text.
    model->setIep(u"left over"_s);
    model->setUnit(u"2"_s);
    QVERIFY(loadAndSettle(*model, u"12"_s));
    QCOMPARE(model->inspectionId(), u"7"_s);
    QCOMPARE(model->unit(), u"D"_s);
    QCOMPARE(model->violationCode(), u"999.9X"_s);
    QCOMPARE(model->iep(), QString());
    QVERIFY(model->oos());
    model->setIep(u"x"_s);
    // Loading with an empty id goes back to the defaults of a new violation, with unit "1" and no
    // iep, but stays with inspection 7. That allows entering one violation after another on the
    // same page.
    QVERIFY(loadAndSettle(*model, QString()));
    QCOMPARE(model->unit(), u"1"_s);
    QCOMPARE(model->iep(), QString());
    QCOMPARE(model->inspectionId(), u"7"_s);
    // An id of "0" counts as no inspection and is held as an empty string, as with the links in a
    // reply.
    model->setInspectionId(u"0"_s);
    QCOMPARE(model->inspectionId(), QString());
}

// Follows the rules of ticketReply_data and adds the fields of an inspection. Ids that are not
// numbers are treated in two ways: defenderId keeps "abc" as text, while accidentId turns "x" into
// an empty string.
void TestRoadsideRecords::inspectionReply_data()
{
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("everything")
        << QJsonObject{{"id", 5}, {"reportNumber", "R-1"}, {"state", "TX"}, {"driverId", 3}, {"truckId", "0"},
                       {"trailerId", QJsonValue::Null}, {"companyId", 1}, {"defenderId", "abc"}, {"accidentId", 4},
                       {"receivedBy", "7"}, {"verifiedBy", 0}, {"date", "2024-05-02"}, {"courtDate", "2024-13-40"},
                       {"datePosted", "2024-05-03"}, {"replyDueDate", QJsonValue::Null}, {"courtMember", true},
                       {"amount", 75.5}, {"status", "Close"}, {"courtResult", "ConvincedOfOriginalCharge"},
                       {"level", "Walkaround"}, {"source", "FmcaDownload"}, {"dataQStatus", "OpenInReview"}}
        << QVariantMap{{"reportNumber", "R-1"}, {"state", "TX"}, {"driverId", "3"}, {"truckId", ""},
                       {"trailerId", ""}, {"companyId", "1"}, {"defenderId", "abc"}, {"accidentId", "4"},
                       {"receivedBy", "7"}, {"verifiedBy", ""}, {"date", QDate(2024, 5, 2)}, {"courtDate", QDate()},
                       {"datePosted", QDate(2024, 5, 3)}, {"replyDueDate", QDate()}, {"courtMember", true},
                       {"deductible", false}, {"amount", 75.5}, {"status", 2}, {"courtResult", 3}, {"level", 2},
                       {"source", 1}, {"dataQStatus", 2}};
    // All five enumerations give -1, whether their key is missing or written in other letters.
    QTest::newRow("keys in other cases, missing") << QJsonObject{{"id", 5}, {"status", "pending"}, {"level", "WALKAROUND"},
                                                                 {"accidentId", "x"}}
                                                  << QVariantMap{{"status", -1}, {"level", -1}, {"courtResult", -1},
                                                                 {"source", -1}, {"dataQStatus", -1}, {"accidentId", ""}};
}

void TestRoadsideRecords::inspectionReply()
{
    QFETCH(QJsonObject, reply);
    QFETCH(QVariantMap, expected);

    server->script("GET", u"inspections/5"_s, {answer(200, reply)});
    auto model = editor<InspectionModel>("inspections");
    QSignalSpy changed(model.get(), &EditModel::dataChanged);
    QVERIFY(loadAndSettle(*model, u"5"_s));
    QCOMPARE(model->errorText(), QString());
    // One load makes one change signal, however many fields the reply sets. The spy is created
    // before the load so that it misses none.
    QCOMPARE(changed.size(), 1);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QVariant value = model->property(it.key().toLatin1());
        // These properties hold enumeration types, while the data rows hold ints; without the
        // conversion the two could not be compared reliably.
        if (QStringList({"status", "courtResult", "level", "source", "dataQStatus"}).contains(it.key()))
            value = value.toInt();
        QVERIFY2(value == it.value(), qPrintable(it.key() + u'=' + value.toString()));
    }
}

void TestRoadsideRecords::inspectionSave_data()
{
    QTest::addColumn<QVariantMap>("writes");
    QTest::addColumn<QJsonObject>("expected");

    // The zero value has different keys: level, source and dataQStatus send "None", whereas
    // courtResult sends "Empty" and status "Open".
    QTest::newRow("new record") << QVariantMap()
                                << QJsonObject{{"status", "Open"}, {"level", "None"}, {"courtResult", "Empty"},
                                               {"source", "None"}, {"dataQStatus", "None"}, {"amount", 0},
                                               {"trailerId", QJsonValue::Null}, {"receivedBy", QJsonValue::Null},
                                               {"courtDate", QJsonValue::Null}, {"date", QJsonValue::Null},
                                               {"courtMember", false}, {"reportNumber", ""}};
    QTest::newRow("values") << QVariantMap{{"trailerId", "57"}, {"courtDate", QDate(2025, 3, 5)}, {"level", 6},
                                           {"courtResult", 3}, {"verifiedBy", "9"}, {"accidentId", "0"},
                                           {"source", 1}, {"state", "TX"}}
                            << QJsonObject{{"trailerId", 57}, {"courtDate", "2025-03-05"}, {"level", "Enhanced"},
                                           {"courtResult", "ConvincedOfOriginalCharge"}, {"verifiedBy", 9},
                                           {"accidentId", QJsonValue::Null}, {"source", "FmcaDownload"},
                                           {"state", "TX"}};
    // Levels end at 6, so 7 has no key and goes out as an empty string.
    QTest::newRow("values without a key") << QVariantMap{{"status", -1}, {"level", 7}}
                                          << QJsonObject{{"status", ""}, {"level", ""}};
}

void TestRoadsideRecords::inspectionSave()
{
    QFETCH(QVariantMap, writes);
    QFETCH(QJsonObject, expected);

    server->script("POST", u"inspections"_s, {answer(200, QJsonObject{{"id", 31}})});
    auto model = editor<InspectionModel>("inspections");
    QVERIFY(loadAndSettle(*model, QString()));
    for (auto it = writes.constBegin(); it != writes.constEnd(); ++it) {
        QVariant value = it.value();
        const int number = value.toInt();
        // Converts the four enumerations that the data rows write. A row that writes dataQStatus
        // would need a branch of its own here.
        if (it.key() == u"status")
            value = QVariant::fromValue(InspectionModel::Status(number));
        else if (it.key() == u"level")
            value = QVariant::fromValue(InspectionModel::InspectionLevel(number));
        else if (it.key() == u"courtResult")
            value = QVariant::fromValue(InspectionModel::CourtResult(number));
        else if (it.key() == u"source")
            value = QVariant::fromValue(InspectionModel::Source(number));
        QVERIFY2(model->setProperty(it.key().toLatin1(), value), qPrintable(it.key()));
    }
    bool success = false;
    QVERIFY(saveAndWait(*model, &success));
    QVERIFY2(success, qPrintable(model->errorText()));
    const QJsonObject body = onlyBody(u"inspections"_s, "POST");
    // Counts the fields of the whole body, since the data rows name just some of them. A field
    // added to or dropped from the request shows up here.
    QCOMPARE(body.size(), 26);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QVERIFY2(body.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(model->itemId(), u"31"_s);
    // The new id binds the child lists.
    QCOMPARE(model->violationsModel()->property("path").toString(), u"inspections/31/violations"_s);
    QCOMPARE(model->ticketsModel()->property("path").toString(), u"inspections/31/tickets"_s);
    QCOMPARE(model->filesModel()->property("path").toString(), u"inspections/31/files"_s);
    QCOMPARE(model->commentsModel()->property("path").toString(), u"inspections/31/comments"_s);
}

void TestRoadsideRecords::inspectionChildren()
{
    // Against the stand-in's own records: a violation saved through its editor, a
    // ticket linked and unlinked, the violation deleted; each reloads its list.
    auto inspection = editor<InspectionModel>("inspections");
    // The inspection has to be saved first, because violations and ticket links are addressed
    // below its id.
    QVERIFY(loadAndSettle(*inspection, QString()));
    inspection->setReportNumber(u"R-77"_s);
    bool success = false;
    QVERIFY(saveAndWait(*inspection, &success));
    QVERIFY(success);
    const QString id = inspection->itemId();

    auto violation = editor<InspectionViolationModel>("inspections_violations");
    violation->setInspectionId(id);
    QVERIFY(loadAndSettle(*violation, QString()));
    violation->setViolationDiscovered(u"Lamp out"_s);
    QVERIFY(saveAndWait(*violation, &success));
    QVERIFY(success);

    TableModel *violations = inspection->violationsModel();
    // The violation was saved through a separate editor, so the list is asked for its rows here.
    // Later changes go through the inspection itself and need no such call.
    violations->select();
    QTRY_COMPARE(violations->totalCount(), 1);

    auto ticket = editor<TicketModel>("tickets");
    QVERIFY(loadAndSettle(*ticket, QString()));
    ticket->setTicketNumber(u"T-77"_s);
    QVERIFY(saveAndWait(*ticket, &success));
    QVERIFY(success);
    TableModel *tickets = inspection->ticketsModel();
    // Only sends the link request. The list changes after the reply and the reload, so the checks
    // poll until the count is right or time runs out.
    inspection->addTicket(ticket->itemId());
    QTRY_COMPARE(tickets->totalCount(), 1);
    // The total and the rows are checked separately: the total alone could be right before the row
    // has arrived.
    QTRY_COMPARE(tickets->rowCount(), 1);
    inspection->deleteTicket(ticket->itemId());
    QTRY_COMPARE(tickets->totalCount(), 0);

    inspection->deleteViolation(violation->itemId());
    QTRY_COMPARE(violations->totalCount(), 0);
    // Exactly one DELETE for this violation, so the shrinking list is not the result of repeated
    // requests.
    QCOMPARE(server->journal(u"inspections/%1/violations/%2"_s.arg(id, violation->itemId()), "DELETE").size(), 1);
}

// The last four rows are the guards: no link while the inspection has no id, and no request for an
// empty id or "0". An empty id could otherwise address the whole list instead of one entry.
void TestRoadsideRecords::childRequests_data()
{
    QTest::addColumn<QString>("record");   // empty: new
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("request");  // "" when nothing may be sent

    QTest::newRow("link") << "8" << "addTicket" << "3" << "POST inspections/8/tickets/3";
    QTest::newRow("unlink") << "8" << "deleteTicket" << "3" << "DELETE inspections/8/tickets/3";
    QTest::newRow("delete violation") << "8" << "deleteViolation" << "4" << "DELETE inspections/8/violations/4";
    QTest::newRow("link on a new record") << "" << "addTicket" << "3" << "";
    QTest::newRow("link without a ticket") << "8" << "addTicket" << "" << "";
    QTest::newRow("delete violation 0") << "8" << "deleteViolation" << "0" << "";
    QTest::newRow("delete violation empty") << "8" << "deleteViolation" << "" << "";
}

void TestRoadsideRecords::childRequests()
{
    QFETCH(QString, record);
    QFETCH(QString, call);
    QFETCH(QString, id);
    QFETCH(QString, request);

    server->script("GET", u"inspections/8"_s, {answer(200, QJsonObject{{"id", 8}, {"reportNumber", "R-8"}})});
    // Scripts both methods for both paths, more than any one row uses, so the loop needs no
    // knowledge of the call being tested.
    for (const QByteArray method : {QByteArray("POST"), QByteArray("DELETE")}) {
        server->script(method, u"inspections/8/tickets/3"_s, {answer(200, QJsonObject())});
        server->script(method, u"inspections/8/violations/4"_s, {answer(200, QJsonObject())});
    }
    auto model = editor<InspectionModel>("inspections");
    QVERIFY(loadAndSettle(*model, record));
    // Drops the requests of the load, leaving those that the call below causes.
    server->clearJournal();
    // Calls the method by name with one string, so it has to stay visible to the meta-object
    // system with exactly this signature. The result is false when no such method exists.
    QVERIFY(QMetaObject::invokeMethod(model.get(), call.toLatin1().constData(), Q_ARG(QString, id)));
    if (request.isEmpty()) {
        // Gives a request that was put off to the event loop the chance to start before the count
        // of zero is taken. POST and DELETE are counted, as those are the methods the three calls
        // use.
        QCoreApplication::processEvents();
        QCOMPARE(server->journal(u"inspections"_s, "POST").size() + server->journal(u"inspections"_s, "DELETE").size(), 0);
        return;
    }
    QTRY_VERIFY(!requests(request.section(u' ', 1)).isEmpty());
    // Only requests to the exact child path match here; the reload of the list goes to a path
    // ending in "list" and does not disturb the comparison.
    QCOMPARE(requests(request.section(u' ', 1)).first(), request);
}

// A refused link has to reach the user with the server's own message and must leave the list as it
// is.
void TestRoadsideRecords::childRequestFailure()
{
    server->script("GET", u"inspections/8"_s, {answer(200, QJsonObject{{"id", 8}})});
    server->script("POST", u"inspections/8/tickets/3"_s,
                   {answer(403, QJsonObject{{"message", "You do not have the right to edit inspections records"}})});
    auto model = editor<InspectionModel>("inspections");
    QVERIFY(loadAndSettle(*model, u"8"_s));
    // Created after the load, so the spy holds nothing but the errors of the link request.
    QSignalSpy errors(model.get(), &EditModel::error);
    server->clearJournal();
    model->addTicket(u"3"_s);
    QVERIFY(errors.wait(10000));
    // The signal carries the message first and its size second.
    QCOMPARE(errors.first().first().toString(), u"You do not have the right to edit inspections records"_s);
    QCOMPARE(errors.first().at(1).value<EditModel::MessageSize>(), EditModel::TextNormal);
    // No reload after a failure.
    QCOMPARE(requests(u"inspections/8/tickets/list"_s), QStringList());
}

void TestRoadsideRecords::counters()
{
    server->script("GET", u"inspections/5"_s, {answer(200, QJsonObject{{"id", 5}})});
    server->script("GET", u"inspections/5/counters"_s,
                   {answer(200, QJsonObject{{"files", 2}, {"comments", 0}, {"violations", 5}})});
    auto model = editor<InspectionModel>("inspections");
    // A count left over from before the load. The counters reply has no entry for tickets, so the
    // 3 has to fall back to 0 instead of standing beside the counts of the new record.
    model->ticketsModel()->setTotalCount(3);
    QVERIFY(loadAndSettle(*model, u"5"_s));
    // The counters arrive after the load has settled, hence the polling. They come in a single
    // reply, so the other counts can be read directly once this one is right.
    QTRY_COMPARE(model->violationsModel()->totalCount(), 5);
    QCOMPARE(model->filesModel()->totalCount(), 2);
    QCOMPARE(model->commentsModel()->totalCount(), 0);
    QCOMPARE(model->ticketsModel()->totalCount(), 0);
}

// The roadside inspections list as ./run's demo fills it shows, in its default
// columns, every inspection's company and defender: the names of the records the
// inspection links.
void TestRoadsideRecords::demoRoadsideListShowsCompanyAndDefender()
{
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    // Ends the old session before the new one is built. Assigning directly would construct the
    // second while the first was still alive.
    session.reset();
    session = std::make_unique<ClientSession>(*demo);
    QVERIFY(session->signIn(*demo));
    const QList<StandInServer::Header> headers = administratorHeaders(*demo);
    // The base pointer owns the table; list is a view of the same object for the functions of the
    // derived class.
    std::unique_ptr<TableModel> table(TablesFactory::model(u"inspections"_s));
    auto *list = qobject_cast<HttpTableListModel *>(table.get());
    QVERIFY(list);
    // Connected before select(), so a quick reply cannot slip past the wait.
    QSignalSpy loaded(list, &HttpTableListModel::rowsLoaded);
    list->select();
    QVERIFY(loaded.wait(10000));
    // Without rows the loop below would check nothing and the test would pass.
    QVERIFY(list->rowCount() > 0);
    // Looks the columns up by field name, so their order may change; a negative result means that
    // the column is not shown by default.
    const int company = list->visualColumn(u"companyName"_s);
    const int defender = list->visualColumn(u"defenderName"_s);
    QVERIFY(company >= 0 && defender >= 0);
    for (int row = 0; row < list->rowCount(); ++row) {
        // Reads the inspection directly from the server, past the client's models, so the names in
        // the table are compared with an independent source.
        const QJsonObject inspection = demo->call("GET", "inspections/" + list->rowId(row), {}, headers).object();
        // Follows the id stored in the inspection to the linked record and takes its name.
        // Companies and defenders lie in different collections, the defenders among the vendors.
        const auto nameOf = [&](const QString &collection, const char *key) {
            return demo->call("GET", collection + u'/' + QString::number(inspection.value(key).toInteger()), {}, headers)
                .object().value("name").toString();
        };
        QCOMPARE(list->index(row, company).data().toString(), nameOf(u"companies"_s, "companyId"));
        QCOMPARE(list->index(row, defender).data().toString(), nameOf(u"vendors"_s, "defenderId"));
        // Two missing names would be equal, so each name must also be present.
        QVERIFY(!list->index(row, company).data().toString().isEmpty());
        QVERIFY(!list->index(row, defender).data().toString().isEmpty());
    }
}

void TestRoadsideRecords::demoRecordsNameTheirLinks_data()
{
    QTest::addColumn<QString>("tenant");
    QTest::addColumn<QString>("collection");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("linked");
    struct Link
    {
        const char *collection, *key, *name, *linked;
    };
    // Each entry gives the collection, the field with the id, the field with the name and the
    // collection the id points into. Claimants and defenders are vendors, coordinators are users.
    const Link links[] = {{"tickets", "companyId", "companyName", "companies"},
                          {"tickets", "defenderId", "defenderName", "vendors"},
                          {"inspections", "companyId", "companyName", "companies"},
                          {"inspections", "defenderId", "defenderName", "vendors"},
                          {"accidents", "claimantId", "claimantName", "vendors"},
                          {"claims", "claimantId", "claimantName", "vendors"},
                          {"claims", "coordinatorId", "coordinatorName", "users"},
                          {"claims", "companyId", "companyName", "companies"}};
    // Eight links for two tenants make 16 rows; the row name holds tenant, collection and field,
    // so a failure can be traced to one of them.
    for (const char *tenant : {StandInServer::kFreightTenant, StandInServer::kLogisticsTenant}) {
        for (const Link &link : links)
            QTest::addRow("%s %s %s", tenant, link.collection, link.name)
                << QString::fromLatin1(tenant) << link.collection << link.key << link.name << link.linked;
    }
}

// Every demo ticket, inspection, accident and claim of both tenants links the
// company, defender, claimant and coordinator it names, and names each by the
// linked record's own name.
void TestRoadsideRecords::demoRecordsNameTheirLinks()
{
    QFETCH(QString, tenant);
    QFETCH(QString, collection);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, linked);
    QVERIFY2(demoStandIn(demo).isRunning(), qPrintable(demo->errorString()));
    // Signs in for the tenant of the row and talks to the server directly, so the client session
    // and its tenant play no part here.
    const QList<StandInServer::Header> headers = StandInServer::sessionHeaders(
        demo->signIn(QLatin1String(StandInServer::kAdministrator), demo->demoPassword(), tenant));
    // Asks for the id, the link and the name only. The limit of 500 bounds the request, so records
    // beyond it would not be examined.
    const QJsonArray records = demo->call("GET", collection + "/list?limit=500&fields=id," + key + u',' + name, {}, headers)
                                   .object().value("items").toArray();
    // An empty list would leave the loop without a check.
    QVERIFY(!records.isEmpty());
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        const QString id = QString::number(record.value("id").toInteger());
        // The link is followed by its id. A missing or null id becomes 0 through toInteger(), and
        // the status check then demands a record under that number.
        const StandInServer::Reply target =
            demo->call("GET", linked + u'/' + QString::number(record.value(key).toInteger()), {}, headers);
        QVERIFY2(target.status == 200, qPrintable(collection + u' ' + id));
        QCOMPARE(record.value(name).toString(), target.object().value("name").toString());
        // Guards against a pair of empty names, which the comparison before it would accept.
        QVERIFY2(!record.value(name).toString().isEmpty(), qPrintable(collection + u' ' + id));
    }
}

// Supplies main() with the application object and runs the slots. The moc output is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestRoadsideRecords)
#include "tst_roadsiderecords.moc"
