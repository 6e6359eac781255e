// The vendor and invoicing-company editors against the stand-in: the tax-id rule
// and the display texts, what a load reads and signals, the bodies a save sends,
// the refusals that send nothing, the main company, the Macropoint field, the
// Files counter and the child lists bound to the record.
#include "editmodelwaits.h"
#include "../network/networkfixture.h"
#include "core/settings/configurationmanager.h"
#include "gui/models/companies/companymodel.h"
#include "gui/models/documents/documentslistmodel.h"
#include "gui/models/tables/httptablemodel.h"
#include "gui/models/vendors/vendormodel.h"
#include "gui/tools/catalogues/editfactory.h"
#include "temporaryhome.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>

#include <memory>

namespace {

// The editor a user opens for the table name, as the editor windows create it.
std::unique_ptr<EditModel> editorFor(const QString &table)
{
    // The pointer the factory returns is owned by the caller from here on, so each editor dies at
    // the end of its test function.
    return std::unique_ptr<EditModel>(EditFactory::model(table));
}

} // namespace

// The notify signals of a record in the order they came.
class SignalOrder : public QObject
{
    Q_OBJECT

public:
    // Subscribes to each listed signal the given model has. A model without one of them is left
    // unconnected for it, so the same recorder serves vendor and company editors.
    explicit SignalOrder(QObject *model)
    {
        // The connections are string based because the model is handed over as a plain QObject,
        // whose type declares none of these signals.
        const QList<QPair<const char *, const char *>> pairs{{SIGNAL(zipChanged()), SLOT(zip())},
                                                             {SIGNAL(dataChanged()), SLOT(data())},
                                                             {SIGNAL(typeChanged()), SLOT(type())},
                                                             {SIGNAL(businessTypeChanged()), SLOT(businessType())}};
        // SIGNAL() puts a code digit before the signature, while indexOfSignal() wants the bare
        // text, hence signal + 1. Without the check, connect() would print a warning for a signal
        // the model does not have.
        for (const auto &[signal, slot] : pairs) {
            if (model->metaObject()->indexOfSignal(signal + 1) >= 0)
                connect(model, signal, this, slot);
        }
    }

    // One entry per emission, repeats included, so comparing the whole list also catches a signal
    // that is sent twice.
    QStringList names;

private slots:
    void zip() { names << QStringLiteral("zip"); }
    void data() { names << QStringLiteral("data"); }
    void type() { names << QStringLiteral("type"); }
    void businessType() { names << QStringLiteral("businessType"); }
};

class TestVendorEditors : public QObject
{
    Q_OBJECT

    std::unique_ptr<TemporaryHome> home;
    std::unique_ptr<StandInServer> server;
    // Declared after the server, so it is destroyed before the server it was built from.
    std::unique_ptr<ClientSession> session;

    // Collects the creating and the updating requests below a collection, the POSTs first and then
    // the PUTs. The order between the two kinds is lost, so use it for counts and for emptiness. A
    // save of an existing record, sent to companies/<id>, counts under "companies" too.
    QJsonArray writes(const QString &collection) const
    {
        QJsonArray all = server->journal(collection, "POST");
        for (const QJsonValue &entry : server->journal(collection, "PUT"))
            all.append(entry);
        return all;
    }

private slots:
    void initTestCase();
    void init();
    void taxIds_data();
    void taxIds();
    void texts_data();
    void texts();
    void newRecordBodies_data();
    void newRecordBodies();
    void loadReadsAndSignals_data();
    void loadReadsAndSignals();
    void unknownValuesGoBackUnchanged_data();
    void unknownValuesGoBackUnchanged();
    void loadFailures_data();
    void loadFailures();
    void refusalsSendNothing_data();
    void refusalsSendNothing();
    void mainCompanyStaysActive_data();
    void mainCompanyStaysActive();
    void macropointFollowsTheSetting_data();
    void macropointFollowsTheSetting();
    void filesCounter_data();
    void filesCounter();
    void childListsFollowTheId_data();
    void childListsFollowTheId();
};

// Runs once before all tests. When the check here fails, Qt Test skips the test functions, so none
// of them has to ask whether the server runs.
void TestVendorEditors::initTestCase()
{
    home = std::make_unique<TemporaryHome>();
    server = std::make_unique<StandInServer>();
    QVERIFY2(server->isRunning(), qPrintable(server->errorString()));
    prepareClientFor(*server);
}

// Runs before every data row, not just before every test function.
void TestVendorEditors::init()
{
    // A session leaving clears the manager: the old one goes first.
    session.reset();
    // The reset above cannot be folded into this assignment: make_unique would build the new
    // session first, and the old one's destructor would then clear what the new one had set up.
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // Cleared only after the sign-in, so that its requests do not show up in the counts. Clearing
    // the scripts drops answers an earlier row left behind, such as those for record 900.
    server->clearJournal();
    server->clearScripts();
}

// Two shapes pass: two digits, hyphen, seven digits, and three, two and four digits parted by
// hyphens. The other rows each break one of them in a single respect, such as digit count, hyphen
// position, blanks or the kind of digit.
void TestVendorEditors::taxIds_data()
{
    QTest::addColumn<QString>("taxId");
    QTest::addColumn<bool>("valid");
    QTest::newRow("two and seven") << "12-3456789" << true;
    QTest::newRow("three, two and four") << "123-45-6789" << true;
    QTest::newRow("nine digits") << "123456789" << false;
    QTest::newRow("hyphen after the first digit") << "1-23456789" << false;
    QTest::newRow("two and eight") << "12-34567890" << false;
    QTest::newRow("leading hyphen") << "-12-3456789" << false;
    // Nine digits and two hyphens as in the second shape, but grouped 3-3-3 instead of 3-2-4, so
    // counting digits and hyphens alone would not be enough.
    QTest::newRow("three groups of three") << "123-456-789" << false;
    QTest::newRow("letters") << "AB-CDEFGHI" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading blank") << " 12-3456789" << false;
    QTest::newRow("blank inside") << "12 -3456789" << false;
    // In a regular expression a closing $ also matches before a final newline, so a pattern
    // anchored that way would let this text through.
    QTest::newRow("trailing newline") << "12-3456789\n" << false;
    // This row and the next hold characters that Unicode counts as decimal digits.
    // QChar::isDigit() accepts them, so the rule has to ask for ASCII 0 to 9.
    QTest::newRow("full-width digits") << QString::fromUtf8("１２-３４５６７８９") << false;
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٢-٣٤٥٦٧٨٩") << false;
}

void TestVendorEditors::taxIds()
{
    QFETCH(QString, taxId);
    QFETCH(bool, valid);
    QCOMPARE(VendorModel::isValidTaxId(taxId), valid);
}

// The vendorType column picks the function under test, as both enumerations share the same small
// numbers: 1 is "Driver" for one and "LLC" for the other.
void TestVendorEditors::texts_data()
{
    QTest::addColumn<bool>("vendorType");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // The known value 0 shows as a single blank, while unknown values such as 5 or -1 give an
    // empty text. The two must stay distinct.
    QTest::newRow("vendor type none") << true << 0 << " ";
    QTest::newRow("driver") << true << 1 << "Driver";
    QTest::newRow("staff") << true << 2 << "Staff";
    QTest::newRow("vendor type 5") << true << 5 << "";
    QTest::newRow("vendor type -1") << true << -1 << "";
    QTest::newRow("business none") << false << 0 << "None";
    QTest::newRow("LLC") << false << 1 << "LLC";
    QTest::newRow("C Corp") << false << 2 << "C Corp";
    QTest::newRow("S Corp") << false << 3 << "S Corp";
    // The display text has a space. The name sent to the server for the same value is
    // "SoleProprietorship", as the bodies below expect.
    QTest::newRow("sole proprietorship") << false << 4 << "Sole Proprietorship";
    QTest::newRow("partnership") << false << 5 << "Partnership";
    QTest::newRow("business 6") << false << 6 << "";
    QTest::newRow("business -1") << false << -1 << "";
}

void TestVendorEditors::texts()
{
    QFETCH(bool, vendorType);
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(vendorType ? VendorModel::vendorTypeText(value) : VendorModel::businessTypeText(value), text);
    // Business types have a second accessor, which must agree with the first for every row, the
    // unknown values included.
    if (!vendorType)
        QCOMPARE(VendorModel::businessTypeName(value), text);
}

// The values are keyed by the editor's property names and the expected body by the server's keys.
// These differ in places: taxID goes out as taxId, and macropointCarrierId as macropointId.
void TestVendorEditors::newRecordBodies_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QJsonObject>("expected"); // keys the body must carry with these values
    // The expected object lists only the telling keys. The total catches a key that is added to or
    // dropped from the body without being listed there.
    QTest::addColumn<int>("keyCount");

    const QStringList vendorTexts{"vendorName", "firstName", "lastName", "accountNumber", "address", "bankName",
                                  "bankNumber", "originatorIdentifier", "city", "comments", "email", "name",
                                  "phoneNumber", "routing", "state", "taxId", "zip", "country", "faxNumber",
                                  "mcNumber", "usdot"};
    // vendorName is never set here, yet the body must carry the legal name in its place. Texts
    // left alone go out as "" rather than being omitted.
    QTest::newRow("vendor: legal name for an empty vendor name, empty texts sent")
        << "vendors" << QVariantMap{{"name", "Prairie Hauling LLC"}, {"taxID", "12-3456789"}}
        << QJsonObject{{"vendorName", "Prairie Hauling LLC"}, {"name", "Prairie Hauling LLC"}, {"taxId", "12-3456789"},
                       {"type", "NA"}, {"businessType", "None"}, {"active", true}, {"f1099", false},
                       {"comments", ""}, {"bankNumber", ""}, {"originatorIdentifier", ""}, {"faxNumber", ""}}
        << 25;
    // With a vendor name of its own, the legal name must not replace it. The bank number begins
    // with a zero, which survives only while it travels as a string.
    QTest::newRow("vendor: own name, enumerations by name")
        << "vendors"
        << QVariantMap{{"vendorName", "Walker Hauling"}, {"name", "James Walker"}, {"taxID", "123-45-6789"},
                       {"type", VendorModel::Staff}, {"businessType", VendorModel::SoleProprietorship},
                       {"f1099", true}, {"active", false}, {"zip", "60601"}, {"bankNumber", "071000013"}}
        << QJsonObject{{"vendorName", "Walker Hauling"}, {"name", "James Walker"}, {"taxId", "123-45-6789"},
                       {"type", "Staff"}, {"businessType", "SoleProprietorship"}, {"f1099", true},
                       {"active", false}, {"zip", "60601"}, {"bankNumber", "071000013"}}
        << 25;
    QTest::newRow("company: legal name for an empty company name")
        << "companies"
        << QVariantMap{{"name", "Lakeshore Freight Inc"}, {"taxID", "98-7654321"},
                       {"macropointCarrierId", "MP-77"}, {"businessType", VendorModel::CCorp}}
        << QJsonObject{{"companyName", "Lakeshore Freight Inc"}, {"name", "Lakeshore Freight Inc"},
                       {"taxId", "98-7654321"}, {"macropointId", "MP-77"}, {"businessType", "CCorp"},
                       {"active", true}, {"usdotPin", ""}, {"comments", ""}}
        << 25;
    QTest::newRow("company: own name, inactive")
        << "companies"
        << QVariantMap{{"companyName", "Lakeshore"}, {"name", "Lakeshore Freight Inc"}, {"taxID", "987-65-4321"},
                       {"active", false}, {"usdotPin", "1A23BC4D"}}
        << QJsonObject{{"companyName", "Lakeshore"}, {"active", false}, {"businessType", "None"},
                       {"usdotPin", "1A23BC4D"}}
        << 25;
}

void TestVendorEditors::newRecordBodies()
{
    QFETCH(QString, table);
    QFETCH(QVariantMap, values);
    QFETCH(QJsonObject, expected);
    QFETCH(int, keyCount);

    const std::unique_ptr<EditModel> editor = editorFor(table);
    QVERIFY(editor);
    // An empty id opens a new record rather than reading one.
    QVERIFY(loadAndSettle(*editor, QString()));
    // setProperty() returns false for a name that is not a declared property, so a misspelt key in
    // the data fails here instead of quietly becoming a dynamic property.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY2(editor->setProperty(it.key().toLatin1(), it.value()), qPrintable(it.key()));
    bool success = false;
    QVERIFY(saveAndWait(*editor, &success));
    QVERIFY2(success, qPrintable(editor->errorText()));

    const QJsonArray sent = server->journal(table, "POST");
    QCOMPARE(sent.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(sent.first());
    QCOMPARE(body.size(), keyCount);
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QVERIFY2(body.value(it.key()) == it.value(), qPrintable(it.key() + ": " + body.value(it.key()).toVariant().toString()));
    // The new id is the server's; the files list now points at the record.
    QVERIFY(!editor->isNew());
    // The property is typed as the base class TableModel, which is why path() needs the cast. If
    // the server gave a new vendor the id 17, the path would have to be "vendors/17/files".
    auto *files = editor->property("filesModel").value<TableModel *>();
    QCOMPARE(static_cast<HttpTableModel *>(files)->path(), QStringLiteral("%1/%2/files").arg(table, editor->itemId()));
}

// The order column holds the signals a load must send: zip, then data, then an enumeration signal
// only where the value differs from the one a fresh editor starts with. "Staff" with "None"
// therefore announces the type alone, and "NA" with "LLC" the business type alone.
void TestVendorEditors::loadReadsAndSignals_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("businessType");

    const QJsonObject vendor{{"id", 900}, {"vendorName", "Walker Hauling"}, {"name", "James Walker"},
                             {"taxId", "123-45-6789"}, {"zip", "60601"}, {"f1099", true}, {"active", true}};
    QJsonObject staff = vendor;
    staff.insert("type", "Staff");
    staff.insert("businessType", "None");
    QTest::newRow("vendor, type changes") << "vendors" << staff << QStringList{"zip", "data", "type"}
                                          << int(VendorModel::Staff) << int(VendorModel::None);
    QJsonObject llc = vendor;
    llc.insert("type", "NA");
    llc.insert("businessType", "LLC");
    QTest::newRow("vendor, business type changes") << "vendors" << llc << QStringList{"zip", "data", "businessType"}
                                                   << int(VendorModel::NA) << int(VendorModel::LLC);
    // A reply without the two keys reads as -1 for both. That differs from the starting values, so
    // both signals are expected.
    QTest::newRow("vendor without enumerations") << "vendors" << vendor
                                                 << QStringList{"zip", "data", "type", "businessType"} << -1 << -1;
    QJsonObject company{{"id", 900}, {"companyName", "Lakeshore"}, {"name", "Lakeshore Freight Inc"},
                        {"zip", "60601"}, {"active", true}, {"businessType", "SCorp"}};
    // The -1 in the type column is a filler for companies, as the test compares the type for
    // vendors only.
    QTest::newRow("company") << "companies" << company << QStringList{"zip", "data", "businessType"} << -1
                             << int(VendorModel::SCorp);
    company.insert("businessType", "None");
    QTest::newRow("company, business type unchanged") << "companies" << company << QStringList{"zip", "data"} << -1
                                                      << int(VendorModel::None);
}

void TestVendorEditors::loadReadsAndSignals()
{
    QFETCH(QString, table);
    QFETCH(QJsonObject, reply);
    QFETCH(QStringList, order);
    QFETCH(int, type);
    QFETCH(int, businessType);

    server->script("GET", table + "/900", {answer(200, reply)});
    const std::unique_ptr<EditModel> editor = editorFor(table);
    // Attached before the load, otherwise the signals the load sends would be missed.
    SignalOrder signalOrder(editor.get());
    QVERIFY(loadAndSettle(*editor, "900"));
    QCOMPARE(signalOrder.names, order);
    QCOMPARE(editor->errorText(), QString());
    if (table == "vendors") {
        QCOMPARE(editor->property("type").toInt(), type);
        QCOMPARE(editor->property("vendorName").toString(), "Walker Hauling");
        QCOMPARE(editor->property("taxID").toString(), "123-45-6789");
        QCOMPARE(editor->property("f1099").toBool(), true);
    } else {
        QCOMPARE(editor->property("companyName").toString(), "Lakeshore");
    }
    QCOMPARE(editor->property("businessType").toInt(), businessType);
    QCOMPARE(editor->property("zip").toString(), "60601");
    QCOMPARE(editor->property("active").toBool(), true);
}

// Enumeration values the editor does not know must survive a load and save as they came:
// "Contractor" stays that text and 7 stays a number. Other fields are converted to their own kind:
// "yes" becomes true, the number 60601 becomes "60601", an array or null becomes "", and a missing
// active becomes false.
void TestVendorEditors::unknownValuesGoBackUnchanged_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QJsonObject>("sent");  // keys of the saved body

    // Long enough to show a comment being cut off anywhere between reading and saving.
    const QString longComment(300, QLatin1Char('c'));
    QTest::newRow("vendor")
        << "vendors"
        << QJsonObject{{"id", 900}, {"name", "Walker"}, {"taxId", "12-3456789"}, {"type", "Contractor"},
                       {"businessType", 7}, {"f1099", "yes"}, {"zip", 60601}, {"comments", longComment},
                       {"city", QJsonArray{"a"}}, {"usdot", QJsonValue::Null}}
        << QJsonObject{{"type", "Contractor"}, {"businessType", 7}, {"f1099", true}, {"zip", "60601"},
                       {"comments", longComment}, {"city", ""}, {"usdot", ""}, {"active", false}};
    // The reply has no companyName, so the saved body takes the legal name "Lakeshore", just as a
    // new record does.
    QTest::newRow("company")
        << "companies"
        << QJsonObject{{"id", 900}, {"name", "Lakeshore"}, {"taxId", "12-3456789"}, {"businessType", "Trust"},
                       {"active", true}, {"macropointId", 4411}}
        << QJsonObject{{"businessType", "Trust"}, {"macropointId", "4411"}, {"companyName", "Lakeshore"}};
}

// Loads a scripted record and saves it with no edit in between, so whatever differs in the PUT was
// changed by the editor itself.
void TestVendorEditors::unknownValuesGoBackUnchanged()
{
    QFETCH(QString, table);
    QFETCH(QJsonObject, reply);
    QFETCH(QJsonObject, sent);

    server->script("GET", table + "/900", {answer(200, reply)});
    server->script("PUT", table + "/900", {answer(200, QJsonObject{{"id", 900}})});
    const std::unique_ptr<EditModel> editor = editorFor(table);
    QVERIFY(loadAndSettle(*editor, "900"));
    QCOMPARE(editor->errorText(), QString());
    // -1 is how an unknown value looks from outside. The body checked below proves that the
    // original is still kept behind it and that -1 is not what gets sent.
    QCOMPARE(editor->property("businessType").toInt(), -1);
    if (table == "vendors")
        QCOMPARE(editor->property("type").toInt(), -1);
    bool success = false;
    QVERIFY(saveAndWait(*editor, &success));
    QVERIFY2(success, qPrintable(editor->errorText()));
    // The journal is asked for the record's own path, so this also shows that the save went to
    // record 900.
    const QJsonArray puts = server->journal(table + "/900", "PUT");
    QCOMPARE(puts.size(), 1);
    const QJsonObject body = StandInServer::bodyOf(puts.first());
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it)
        QVERIFY2(body.value(it.key()) == it.value(), qPrintable(it.key() + ": " + body.value(it.key()).toVariant().toString()));
}

void TestVendorEditors::loadFailures_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QJsonObject>("reply");     // empty: nothing scripted
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("requested");

    QTest::newRow("vendor, empty answer") << "vendors" << answer(200, QJsonObject()) << "900" << "Not found!" << true;
    QTest::newRow("company, empty answer") << "companies" << answer(200, QJsonObject()) << "900" << "Not found!" << true;
    QTest::newRow("vendor, server message") << "vendors" << answer(403, QJsonObject{{"message", "No rights"}}) << "900"
                                            << "No rights" << true;
    // Joined into a path, ".." would step out of the collection. The editor has to refuse the id
    // before any request, which is what false in the last column stands for.
    QTest::newRow("vendor, an id that is no path segment") << "vendors" << QJsonObject() << ".."
                                                            << "The vendor cannot be read: its record id is not valid." << false;
    QTest::newRow("company, an id that is no path segment") << "companies" << QJsonObject() << ".."
                                                             << "The company cannot be read: its record id is not valid." << false;
}

// A failed load still settles, so the wait succeeds and the failure shows only in the error text.
void TestVendorEditors::loadFailures()
{
    QFETCH(QString, table);
    QFETCH(QJsonObject, reply);
    QFETCH(QString, id);
    QFETCH(QString, error);
    QFETCH(bool, requested);

    if (!reply.isEmpty())
        server->script("GET", table + "/" + id, {reply});
    const std::unique_ptr<EditModel> editor = editorFor(table);
    QVERIFY(loadAndSettle(*editor, id));
    QCOMPARE(editor->errorText(), error);
    // Works both ways: with id 900 at least one GET must have been made, and with ".." none at
    // all.
    QCOMPARE(server->journal(table, "GET").isEmpty(), !requested);
}

// Each bad tax id is tried on both editors. addRow() formats the names, giving for example
// "vendors, nine digits".
void TestVendorEditors::refusalsSendNothing_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("taxId");

    for (const char *table : {"vendors", "companies"}) {
        QTest::addRow("%s, empty", table) << table << "";
        QTest::addRow("%s, nine digits", table) << table << "123456789";
        QTest::addRow("%s, blank inside", table) << table << "12 -3456789";
        QTest::addRow("%s, Arabic-Indic digits", table) << table << QString::fromUtf8("١٢-٣٤٥٦٧٨٩");
    }
}

void TestVendorEditors::refusalsSendNothing()
{
    QFETCH(QString, table);
    QFETCH(QString, taxId);

    const std::unique_ptr<EditModel> editor = editorFor(table);
    QVERIFY(loadAndSettle(*editor, QString()));
    editor->setProperty("name", "Prairie Hauling LLC");
    editor->setProperty("taxID", taxId);
    // Starts as true, so the false expected below has to come from the save.
    bool success = true;
    QVERIFY(saveAndWait(*editor, &success));
    QVERIFY(!success);
    QCOMPARE(editor->errorText(), "Tax ID should be in one of the following formats: XX-XXXXXXX or XXX-XX-XXXX");
    // The refused text stays in the field as typed, so the user can correct it.
    QCOMPARE(editor->property("taxID").toString(), taxId);
    QVERIFY(editor->isNew());
    // Looks at POST and PUT alike, so a refusal that still sent either one would fail.
    QCOMPARE(writes(table), QJsonArray());
}

// Only one combination is refused: the main company being switched off. The other rows show that
// neither a new company, nor another one, nor an untouched main company is caught by the same
// rule.
void TestVendorEditors::mainCompanyStaysActive_data()
{
    QTest::addColumn<int>("company");   // index of the demo company; -1: a new one
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("sent");

    QTest::newRow("new, inactive") << -1 << false << true;
    QTest::newRow("other company, inactive") << 1 << false << true;
    QTest::newRow("main company, inactive") << 0 << false << false;
    QTest::newRow("main company, active") << 0 << true << true;
}

void TestVendorEditors::mainCompanyStaysActive()
{
    QFETCH(int, company);
    QFETCH(bool, active);
    QFETCH(bool, sent);

    // Earlier rows may have created companies, while the test relies on exactly the two demo ones.
    // The session opened by init() predates this reset, so it is replaced as well.
    server->reset();
    session.reset();
    session = std::make_unique<ClientSession>(*server);
    QVERIFY(session->signIn(*server));
    // A second sign-in made straight at the server. It yields the granted settings and the headers
    // for the list call below without going through the client under test.
    const QJsonObject granted = server->signIn(QString::fromLatin1(StandInServer::kAdministrator), server->demoPassword(),
                                               QString::fromLatin1(StandInServer::kFreightTenant));
    QString mainId;
    for (const QJsonValue &entry : granted.value("config").toArray()) {
        // Takes the entry with company id 0 and passes over those stored for a particular company.
        // A missing companyId also reads as 0. If nothing matches, mainId stays empty and the
        // comparison below fails.
        if (entry["name"].toString() == "CompanyID" && entry["companyId"].toInteger() == 0)
            mainId = entry["value"].toString();
    }
    QStringList ids;
    const QJsonArray rows = server->call("GET", "companies/list?fields=id", {}, StandInServer::sessionHeaders(granted))
                                .object().value("items").toArray();
    for (const QJsonValue &row : rows)
        ids << QString::number(row["id"].toInteger());
    QCOMPARE(ids.size(), 2);
    // Ties the data column to the records: index 0 is the main company and index 1 the other one.
    QCOMPARE(ids.first(), mainId);
    // Sets the client's own copy to the id just read, so the rule is tested against a known main
    // company.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::CompanyID, mainId);
    server->clearJournal();

    CompanyModel editor;
    QVERIFY(loadAndSettle(editor, company < 0 ? QString() : ids.at(company)));
    QCOMPARE(editor.errorText(), QString());
    // A new company needs a name and a well-formed tax id, otherwise the save would be refused for
    // the tax id and say nothing about the main company rule.
    if (company < 0) {
        editor.setName("Lakeshore Freight Inc");
        editor.setTaxID("12-3456789");
    }
    editor.setActive(active);
    // Connected after the load, so it counts the save alone: exactly one signal, carrying the same
    // result as the save.
    QSignalSpy validated(&editor, &EditModel::validated);
    bool success = false;
    QVERIFY(saveAndWait(editor, &success));
    QCOMPARE(success, sent);
    QCOMPARE(validated.size(), 1);
    QCOMPARE(validated.first().first().toBool(), sent);
    QCOMPARE(writes("companies").size(), sent ? 1 : 0);
    if (!sent) {
        QCOMPARE(editor.errorText(),
                 "Cannot deactivate main Company! Please change it on the Preferences and then deactivate!");
        // The refusal leaves the editor's own value alone: active stays off although nothing was
        // saved.
        QVERIFY(!editor.active());
    }
}

// before is the state the editor is built in, and emitted counts the change signals after one
// setting is written. An emptied setting counts as off, and a value stored for company 5 or for
// another setting must neither show the field nor signal.
void TestVendorEditors::macropointFollowsTheSetting_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("companyId");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("emitted");

    constexpr int macropoint = ConfigurationManager::MacropointEnabled;
    QTest::newRow("switched on") << "0" << macropoint << "1" << 0 << true << 1;
    QTest::newRow("switched off") << "1" << macropoint << "0" << 0 << false << 1;
    QTest::newRow("emptied") << "1" << macropoint << "" << 0 << false << 1;
    QTest::newRow("another company") << "0" << macropoint << "1" << 5 << false << 0;
    QTest::newRow("another setting") << "0" << int(ConfigurationManager::FourkitesEnabled) << "1" << 0 << false << 0;
}

void TestVendorEditors::macropointFollowsTheSetting()
{
    QFETCH(QString, before);
    QFETCH(int, setting);
    QFETCH(QString, value);
    QFETCH(int, companyId);
    QFETCH(bool, visible);
    QFETCH(int, emitted);

    ConfigurationManager &config = ConfigurationManager::instance();
    const auto name = ConfigurationManager::ConfigurationName(setting);
    // The manager is a single instance that keeps its values from row to row, so each row writes
    // its own starting point. Company 5 gets it too, which makes the later write for that company
    // a real change from "0" to "1".
    config.setServerValue(ConfigurationManager::MacropointEnabled, before);
    config.setServerValue(ConfigurationManager::MacropointEnabled, before, 5);
    config.setServerValue(ConfigurationManager::FourkitesEnabled, "0");
    // Built after the starting values are in place, because the check that follows expects it to
    // have read them already.
    CompanyModel editor;
    QCOMPARE(editor.macropointCarrierIdVisible(), before == "1");
    QSignalSpy changed(&editor, &CompanyModel::macropointCarrierIdVisibleChanged);
    config.setServerValue(name, value, uint(companyId));
    QCOMPARE(editor.macropointCarrierIdVisible(), visible);
    QCOMPARE(changed.size(), emitted);
    // The same value again changes nothing.
    config.setServerValue(name, value == "1" ? "true" : value, uint(companyId));
    QCOMPARE(editor.macropointCarrierIdVisible(), visible);
    // In the "switched on" row the second write says "true" instead of "1". The stored text
    // differs but the meaning does not, so the count must stay at 1.
    QCOMPARE(changed.size(), emitted);
}

// A counters answer without a files key, or an empty one, must set the count to 0 rather than
// leave the old number standing.
void TestVendorEditors::filesCounter_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QJsonObject>("counters");
    QTest::addColumn<int>("count");

    QTest::newRow("vendor") << "vendors" << QJsonObject{{"files", 3}} << 3;
    QTest::newRow("vendor without files") << "vendors" << QJsonObject{{"comments", 2}} << 0;
    QTest::newRow("company") << "companies" << QJsonObject{{"files", 4}} << 4;
    QTest::newRow("company without files") << "companies" << QJsonObject() << 0;
}

void TestVendorEditors::filesCounter()
{
    QFETCH(QString, table);
    QFETCH(QJsonObject, counters);
    QFETCH(int, count);

    server->script("GET", table + "/900", {answer(200, QJsonObject{{"id", 900}, {"name", "Walker"}})});
    server->script("GET", table + "/900/counters", {answer(200, counters)});
    const std::unique_ptr<EditModel> editor = editorFor(table);
    auto *files = editor->property("filesModel").value<TableModel *>();
    QVERIFY(files);
    // The counters are asked for once the load has settled; their answer comes later.
    QVERIFY(loadAndSettle(*editor, "900"));
    // 9 occurs in none of the rows, so the answer always changes the count and sends the signal.
    // Without it, an expected 0 could equal the count already there, and the wait below would run
    // out. The spy comes afterwards so that it does not record this change.
    files->setTotalCount(9);
    QSignalSpy total(files, &TableModel::totalCountChanged);
    QVERIFY(total.wait(10000));
    QCOMPARE(files->totalCount(), count);
    // One load must ask for the counters exactly once.
    QCOMPARE(server->journal(table + "/900/counters", "GET").size(), 1);
}

void TestVendorEditors::childListsFollowTheId_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("vendor") << "vendors";
    QTest::newRow("company") << "companies";
}

// Sets the id directly, with no load and no save, and checks that the lists have followed at once.
void TestVendorEditors::childListsFollowTheId()
{
    QFETCH(QString, table);

    const std::unique_ptr<EditModel> editor = editorFor(table);
    auto *files = static_cast<HttpTableModel *>(editor->property("filesModel").value<TableModel *>());
    // For vendors this ends up null, and qobject_cast passes a null pointer through. The
    // comparison after the loop requires exactly that: only companies have a documents list.
    auto *documents = qobject_cast<DocumentsListModel *>(editor->property("documentsModel").value<QAbstractListModel *>());
    // The second id shows that the lists are bound anew on each change and not just the first
    // time.
    for (const QString id : {"12", "15"}) {
        editor->setItemId(id);
        QCOMPARE(files->path(), QStringLiteral("%1/%2/files").arg(table, id));
        if (documents) {
            QCOMPARE(documents->foreignKeyId(), id);
            QCOMPARE(documents->filesPath(), QStringLiteral("companies/%1/files").arg(id));
        }
    }
    QCOMPARE(documents != nullptr, table == "companies");
    if (documents) {
        // The tester runs its consistency checks on the model as soon as it is constructed, so
        // this line alone is a test.
        QAbstractItemModelTester tester(documents);
        QCOMPARE(documents->tableName(), "company-document-types");
    }
}

// The moc include that follows is needed because the Q_OBJECT classes are defined in this source
// file and not in a header.
QTEST_MAIN(TestVendorEditors)
#include "tst_vendoreditors.moc"
