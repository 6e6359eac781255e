// Filter strings as the client writes them, read by the stand-in server's filter
// interpreter and run against a small SQLite table.
#include "server/filters/filterparser.h"
#include "server/filters/filterregistry.h"
#include "server/filters/sqlliterallist.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace standin;

namespace {

// Holds one row of test data, with the fields in the column order of the CREATE TABLE statement.
// All but the id are QVariant, so that a cell can be left unset as well as filled.
struct Row
{
    int id;
    QVariant name, state, total, hold, sent, pickup, status, fileTypes;
};

// An invalid QVariant is bound as SQL NULL. It differs from an empty text: row 3 has the name ""
// and row 4 has no name, and the NoData and NotEmpty cases rely on having both.
const QVariant null;

} // namespace

// Qt Test runs initTestCase first and cleanupTestCase last, and feeds each test slot with the rows
// of the slot of the same name ending in _data. The table and the registry are filled once and
// shared, so a test must leave both unchanged.
class TestServerFilters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void matches_data();
    void matches();
    void codes_data();
    void codes();
    void refused_data();
    void refused();
    void injection_data();
    void injection();
    void nesting();
    void literalLists_data();
    void literalLists();

private:
    FilterContext context() const;
    QList<int> run(const QString &filter, QString *error);

    QSqlDatabase m_db;
    FilterRegistry m_registry;
};

// Builds the surroundings of a parse afresh on each call. Zone and clock are fixed, which keeps
// the expected ids independent of the machine and the day of the run.
FilterContext TestServerFilters::context() const
{
    FilterContext c;
    c.collection = QStringLiteral("orders");
    c.tenant = QStringLiteral("demo");
    c.zone = QTimeZone("America/Chicago");
    // 15:00 UTC is 09:00 in Chicago on March 5th. Row 4 was sent at 16:00 UTC that day, so it lies
    // after this moment but on the same company day, and the NOW() cases depend on that.
    c.now = QDateTime(QDate(2024, 3, 5), QTime(15, 0), QTimeZone::utc());
    // Maps a name from the filter to an SQL expression and a type. The SQL is put together from
    // the names listed here and not from the client's spelling, so text in a column key does not
    // reach the statement by this way.
    c.resolve = [](const QString &name) -> std::optional<FilterField> {
        static const QList<QPair<QString, FieldType>> fields = {
            {QStringLiteral("id"), FieldType::Integer},
            {QStringLiteral("name"), FieldType::Text},
            {QStringLiteral("state"), FieldType::Text},
            {QStringLiteral("total"), FieldType::Real},
            {QStringLiteral("hold"), FieldType::Bool},
            {QStringLiteral("emailSentDate"), FieldType::DateTime},
            {QStringLiteral("pickupDate"), FieldType::Date},
            {QStringLiteral("status"), FieldType::Text},
            {QStringLiteral("fileTypes"), FieldType::Text},
        };
        for (const auto &f : fields) {
            // The key "STATE" matches "state" and yields t."state", whatever case the client used.
            if (f.first.compare(name, Qt::CaseInsensitive) == 0)
                return FilterField{QStringLiteral("t.\"%1\"").arg(f.first), f.second};
        }
        // The status column again, as an enumeration whose searches send codes.
        if (name.compare(QLatin1String("stopStatus"), Qt::CaseInsensitive) == 0) {
            // The third member pairs each code with the text stored in the rows. A search for "3"
            // is thus expected to find "Delivered". The last code includes its apostrophes, so it
            // is listed as 'C' and not as C.
            return FilterField{QStringLiteral("t.\"status\""), FieldType::Text,
                               {{QStringLiteral("1"), QStringLiteral("Dispatched")},
                                {QStringLiteral("2"), QStringLiteral("Available")},
                                {QStringLiteral("3"), QStringLiteral("Delivered")},
                                {QStringLiteral("'C'"), QStringLiteral("Canceled")}}};
        }
        // The state column as an enumeration whose rows hold the codes themselves.
        if (name.compare(QLatin1String("region"), Qt::CaseInsensitive) == 0) {
            // Here the rows hold TX and not Texas. Replacing the code by its text alone would find
            // nothing, so the code itself has to go on matching as well.
            return FilterField{QStringLiteral("t.\"state\""), FieldType::Text,
                               {{QStringLiteral("TX"), QStringLiteral("Texas")}, {QStringLiteral("NY"), QStringLiteral("New York")}}};
        }
        // An empty result tells the parser that the column does not exist; the refused case
        // "unknown column" expects it to be reported by name.
        return std::nullopt;
    };
    return c;
}

void TestServerFilters::initTestCase()
{
    // An SQLite :memory: database belongs to a single connection and vanishes when that is closed.
    // The queries here therefore go through m_db; a second connection would see an empty database.
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("filters"));
    m_db.setDatabaseName(QStringLiteral(":memory:"));
    QVERIFY(m_db.open());
    QSqlQuery q(m_db);
    // Date-times are stored as UTC text of fixed width with milliseconds and a Z, so comparing the
    // texts also orders them by time. pickupDate holds a bare calendar day without a zone.
    QVERIFY(q.exec(QStringLiteral(
        "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, state TEXT, total REAL, hold INTEGER,"
        " emailSentDate TEXT, pickupDate TEXT, status TEXT, fileTypes TEXT)")));
    // Chicago is UTC-6 in early March 2024; row 3 was sent at 22:30 on March 1st there.
    const QList<Row> rows = {
        {1, "O'Brien", "TX", 5, 1, "2024-03-01T18:30:00.000Z", "2024-03-01", "Available", "POD,BOL"},
        {2, "Smith", "CA", 15, 0, null, "2024-03-02", "Dispatched", "RC"},
        {3, "", null, 25, null, "2024-03-02T04:30:00.000Z", null, "Available", null},
        {4, null, "NY", 10, 1, "2024-03-05T16:00:00.000Z", "2024-03-05", "Delivered", "POD"},
        {5, "100% sure_x", "TX", 20, 0, "2024-02-28T10:00:00.000Z", "2024-02-28", "Canceled", "BOL"},
    };
    for (const Row &r : rows) {
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO t VALUES (?,?,?,?,?,?,?,?,?)")));
        // The INSERT names no columns, so this list must stay in the order of the CREATE TABLE
        // statement. A new column needs a field in Row, a placeholder above and an entry here.
        for (const QVariant &v : {QVariant(r.id), r.name, r.state, r.total, r.hold, r.sent, r.pickup, r.status, r.fileTypes})
            q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // A replace filter takes the place of a column key and supplies the whole condition. For
    // [["'TX'"]] the values arrive as the one-element list TX, the condition becomes t."state" = ?
    // and rows 1 and 5 match.
    m_registry.addReplaceFilter(QStringLiteral("stateSearchFilter"),
                                [](const FilterContext &c, const QVariantList &params, QString *error) {
                                    // The fragment below has one placeholder and passes the values
                                    // on as its bindings, so any other count has to be refused
                                    // here. The refused cases send two states and look for this
                                    // message.
                                    if (params.size() != 1) {
                                        *error = QStringLiteral("stateSearchFilter takes one state");
                                        return SqlFragment{};
                                    }
                                    // Reading through the optional without a check relies on
                                    // "state" being one of the names that context() resolves.
                                    return SqlFragment{c.resolve(QStringLiteral("state"))->sql + QStringLiteral(" = ?"), params};
                                });
    // A set filter supplies a subquery for $insql and $notinsql. This one yields ids 1 and 4. Row
    // 3 has no hold value, which is not equal to 1, so it counts among the rows outside the set.
    m_registry.addSetFilter(QStringLiteral("heldIds"), [](const FilterContext &) {
        return SqlFragment{QStringLiteral("SELECT id FROM t WHERE hold = ?"), {1}};
    });
    // Registered for "drivers", while context() sets the collection to "orders". The refused cases
    // expect the name to be reported as unknown there, although it is in the registry.
    m_registry.addSetFilter(QStringLiteral("otherCollection"), [](const FilterContext &) {
        return SqlFragment{QStringLiteral("SELECT 1"), {}};
    }, QStringLiteral("drivers"));
}

// The order matters: removeDatabase expects that no QSqlDatabase object still refers to the
// connection, so the member is replaced by an empty one first. Otherwise Qt warns that the
// connection is still in use.
void TestServerFilters::cleanupTestCase()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("filters"));
}

// Parses the filter, runs the resulting condition and returns the matching ids in ascending order.
// The error is overwritten on each call and is empty after success. Failures of the database begin
// with "SQL:", which lets the tests tell a refusal by the parser from a statement that SQLite
// rejects.
QList<int> TestServerFilters::run(const QString &filter, QString *error)
{
    const FilterResult result = FilterParser(context(), m_registry).parse(filter);
    *error = result.error;
    QList<int> ids;
    if (!result.ok())
        return ids;
    QString sql = QStringLiteral("SELECT id FROM t");
    // An empty condition stands for no restriction. Adding WHERE without a condition would be a
    // syntax error, and the filter "{}" is expected to return all five rows.
    if (!result.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + result.where.sql;
    // SQL promises no order without this, and the tests compare the ids as lists.
    sql += QStringLiteral(" ORDER BY id");
    QSqlQuery q(m_db);
    // The table is read under its own name t, which the column expressions t."..." from context()
    // refer to.
    if (!q.prepare(sql)) {
        *error = QStringLiteral("SQL: ") + q.lastError().text() + QStringLiteral(" in ") + sql;
        return ids;
    }
    // Placeholders are filled by position, so the parameters have to come in the order in which
    // their question marks stand in the condition, including those that a registered filter brings
    // along.
    for (const QVariant &p : result.where.params)
        q.addBindValue(p);
    if (!q.exec()) {
        *error = QStringLiteral("SQL: ") + q.lastError().text() + QStringLiteral(" in ") + sql;
        return ids;
    }
    while (q.next())
        ids.append(q.value(0).toInt());
    return ids;
}

// Each row gives a filter and the ids it must find. Many of the expected ids hang on the unset
// cells: row 2 has no sent date, row 3 no state, hold, pickup date or file types, and row 4 no
// name.
void TestServerFilters::matches_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("ids");

    QTest::newRow("no filter") << QString() << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("empty object") << "{}" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("eq number on flag") << R"j({"hold":{"$eq":1}})j" << QList<int>{1, 4};
    QTest::newRow("eq true on flag") << R"j({"hold":{"$eq":true}})j" << QList<int>{1, 4};
    // Row 3 has no hold value and counts as false. A bare hold = 0 would find rows 2 and 5 and
    // miss it.
    QTest::newRow("eq false counts unset") << R"j({"hold":{"$eq":false}})j" << QList<int>{2, 3, 5};
    QTest::newRow("ne true counts unset") << R"j({"hold":{"$ne":true}})j" << QList<int>{2, 3, 5};
    QTest::newRow("eq enum key text") << R"j({"status":{"$eq":"Available"}})j" << QList<int>{1, 3};
    // In SQL, NULL <> 'TX' is not true, so a plain comparison would drop row 3. The filter has to
    // keep it, as do the other negated operators below.
    QTest::newRow("ne keeps unset") << R"j({"state":{"$ne":"TX"}})j" << QList<int>{2, 3, 4};
    QTest::newRow("eq null") << R"j({"state":{"$eq":null}})j" << QList<int>{3};
    QTest::newRow("column case ignored") << R"j({"STATE":{"$eq":"NY"}})j" << QList<int>{4};
    QTest::newRow("operator case ignored") << R"j({"state":{"$EQ":"NY"}})j" << QList<int>{4};
    // The comparison must be numeric. As texts, "5" sorts after "12", which would bring in row 1
    // with its total of 5.
    QTest::newRow("number as text") << R"j({"total":{"$gt":"12"}})j" << QList<int>{2, 3, 5};
    QTest::newRow("isnull") << R"j({"emailSentDate":{"$isnull":true}})j" << QList<int>{2};
    QTest::newRow("notnull") << R"j({"state":{"$notnull":true}})j" << QList<int>{1, 2, 4, 5};
    // The company day March 1st runs from 06:00 UTC to 06:00 UTC on the 2nd. Row 3, sent at 04:30
    // UTC on the 2nd, falls inside. The upper date has to cover its whole day; read as midnight it
    // would leave the range without a match.
    QTest::newRow("Between dates on date-time (company days)")
        << R"j({"$and":[{"emailSentDate":{"$gte":"2024-03-01"}},{"emailSentDate":{"$lte":"2024-03-01"}}]})j"
        << QList<int>{1, 3};
    // The time is read in the company zone: 9:05 in Chicago is 15:05 UTC, before row 1 at 18:30
    // UTC.
    QTest::newRow("gte with a search field's date-time (hour without zero)")
        << R"j({"emailSentDate":{"$gte":"2024-03-01 9:05"}})j" << QList<int>{1, 3, 4};
    QTest::newRow("eq with a search field's date-time") << R"j({"emailSentDate":{"$eq":"2024-03-01 12:30"}})j"
                                                        << QList<int>{1};
    QTest::newRow("Between numbers") << R"j({"$and":[{"total":{"$gte":10}},{"total":{"$lte":20}}]})j" << QList<int>{2, 4, 5};
    QTest::newRow("NotBetween") << R"j({"$or":[{"total":{"$lt":10}},{"total":{"$gt":20}}]})j" << QList<int>{1, 3};
    QTest::newRow("NoData") << R"j({"$or":[{"name":{"$isnull":true}},{"name":{"$eq":""}}]})j" << QList<int>{3, 4};
    QTest::newRow("NotEmpty") << R"j({"$and":[{"name":{"$notnull":true}},{"name":{"$ne":""}}]})j" << QList<int>{1, 2, 5};
    // The client doubles apostrophes even in values that are not between quotes. They have to be
    // folded back before binding, since the row holds O'Brien with one.
    QTest::newRow("contains O'Brien doubled") << R"j({"name":{"$cont":"O''Brien"}})j" << QList<int>{1};
    QTest::newRow("eq O'Brien doubled") << R"j({"name":{"$eq":"O''Brien"}})j" << QList<int>{1};
    QTest::newRow("starts, any case") << R"j({"name":{"$starts":"smi"}})j" << QList<int>{2};
    QTest::newRow("ends") << R"j({"name":{"$ends":"IEN"}})j" << QList<int>{1};
    // Taken as a wildcard, the percent sign would match every name that is set, including the
    // empty one of row 3.
    QTest::newRow("percent is no wildcard") << R"j({"name":{"$cont":"%"}})j" << QList<int>{5};
    // Row 5 contains "e_" literally, in "sure_x". As a wildcard the underscore would also match
    // the "en" in O'Brien and add row 1.
    QTest::newRow("underscore is no wildcard") << R"j({"name":{"$cont":"e_"}})j" << QList<int>{5};
    QTest::newRow("excl keeps unset") << R"j({"name":{"$excl":"i"}})j" << QList<int>{3, 4, 5};
    // The same list reaches the server in several shapes: an array inside the array, one text with
    // commas, or blanks around the elements. This row and the next two expect the same ids from
    // each shape.
    QTest::newRow("in, script array of quoted texts") << R"j({"state":{"$in":[["'TX'","'CA'"]]}})j" << QList<int>{1, 2, 5};
    QTest::newRow("in, one comma-joined text") << R"j({"state":{"$in":["'TX','CA'"]}})j" << QList<int>{1, 2, 5};
    QTest::newRow("in, blanks around") << R"j({"state":{"$in":[" 'TX' , 'CA' "]}})j" << QList<int>{1, 2, 5};
    QTest::newRow("in, quoted O'Brien") << R"j({"name":{"$in":[["'O''Brien'","'Smith'"]]}})j" << QList<int>{1, 2};
    // A NULL inside an SQL IN list matches no unset cell, so that element needs an IS NULL test of
    // its own beside the list to find row 3.
    QTest::newRow("in, NULL element") << R"j({"state":{"$in":[["'NY'","NULL"]]}})j" << QList<int>{3, 4};
    QTest::newRow("in, IS NULL element") << R"j({"state":{"$in":[["is null"]]}})j" << QList<int>{3};
    // An empty list matches nothing, and its negation further down matches everything. Neither is
    // an error.
    QTest::newRow("in, empty script array") << R"j({"state":{"$in":[[]]}})j" << QList<int>{};
    QTest::newRow("in, list of numbers") << R"j({"id":{"$in":[[1,3]]}})j" << QList<int>{1, 3};
    QTest::newRow("in, joined bare numbers") << R"j({"id":{"$in":["2,4"]}})j" << QList<int>{2, 4};
    QTest::newRow("in, single value") << R"j({"id":{"$in":[5]}})j" << QList<int>{5};
    QTest::newRow("notin keeps unset") << R"j({"state":{"$notin":[["'TX'"]]}})j" << QList<int>{2, 3, 4};
    // NOT IN with a NULL in its list is true for no row at all. Here the NULL is expected to
    // exclude the unset state of row 3 while TX excludes rows 1 and 5, leaving 2 and 4.
    QTest::newRow("notin with NULL") << R"j({"state":{"$notin":[["'TX'","NULL"]]}})j" << QList<int>{2, 4};
    QTest::newRow("notin, empty") << R"j({"state":{"$notin":[[]]}})j" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("in on flag with booleans") << R"j({"hold":{"$in":[[true]]}})j" << QList<int>{1, 4};
    // Finds a row when its text contains at least one of the listed values: "POD,BOL" in row 1 and
    // "POD" in row 4.
    QTest::newRow("containsfrom") << R"j({"fileTypes":{"$containsfrom":[["'POD'"]]}})j" << QList<int>{1, 4};
    QTest::newRow("containsfrom, two") << R"j({"fileTypes":{"$containsfrom":[["'RC'","'BOL'"]]}})j" << QList<int>{1, 2, 5};
    QTest::newRow("eqD on date") << R"j({"pickupDate":{"$eqD":"2024-03-01"}})j" << QList<int>{1};
    QTest::newRow("eqD on date-time, company day") << R"j({"emailSentDate":{"$eqD":"2024-03-01"}})j" << QList<int>{1, 3};
    QTest::newRow("eqD with labelled date-time")
        << R"j({"emailSentDate":{"$eqD":"2024-03-01T00:00:00.000-06:00"}})j" << QList<int>{1, 3};
    QTest::newRow("neD keeps unset") << R"j({"emailSentDate":{"$neD":"2024-03-01"}})j" << QList<int>{2, 4, 5};
    // Row 3 carries March 2nd in UTC but was sent on March 1st by the company's calendar, so it is
    // not after that day.
    QTest::newRow("gtD") << R"j({"emailSentDate":{"$gtD":"2024-03-01"}})j" << QList<int>{4};
    QTest::newRow("ltD") << R"j({"emailSentDate":{"$ltD":"2024-03-01"}})j" << QList<int>{5};
    QTest::newRow("lteD on date") << R"j({"pickupDate":{"$lteD":"2024-03-01"}})j" << QList<int>{1, 5};
    QTest::newRow("gteSD NOW()") << R"j({"emailSentDate":{"$gteSD":"NOW()"}})j" << QList<int>{4};
    // On a date column NOW() stands for the company's current day, March 5th, so row 4 with that
    // very date is not before it.
    QTest::newRow("ltSD now() on date") << R"j({"pickupDate":{"$ltSD":"now()"}})j" << QList<int>{1, 2, 5};
    QTest::newRow("eqSD NOW() on date") << R"j({"pickupDate":{"$eqSD":"NOW()"}})j" << QList<int>{4};
    // Midnight of March 2nd in Chicago is 06:00 UTC. Row 3 at 04:30 UTC lies before it, which
    // would be missed if the offset were ignored.
    QTest::newRow("plain gte with offset") << R"j({"emailSentDate":{"$gte":"2024-03-02T00:00:00.000-06:00"}})j" << QList<int>{4};
    QTest::newRow("plain lt NOW()") << R"j({"emailSentDate":{"$lt":"NOW()"}})j" << QList<int>{1, 3, 5};
    QTest::newRow("two columns in one object") << R"j({"state":{"$eq":"TX"},"hold":{"$eq":1}})j" << QList<int>{1};
    QTest::newRow("two operators on one column") << R"j({"total":{"$gt":5,"$lt":25}})j" << QList<int>{2, 4, 5};
    QTest::newRow("or of ands")
        << R"j({"$or":[{"$and":[{"state":{"$eq":"TX"}},{"hold":{"$eq":1}}]},{"status":{"$eq":"Delivered"}}]})j"
        << QList<int>{1, 4};
    // An empty $and holds for each row and an empty $or for none, as is usual for a conjunction
    // and a disjunction without terms.
    QTest::newRow("empty and") << R"j({"$and":[]})j" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("empty or") << R"j({"$or":[]})j" << QList<int>{};
    QTest::newRow("sqlreplace") << R"j({"stateSearchFilter":{"$sqlreplace":[["'TX'"]]}})j" << QList<int>{1, 5};
    QTest::newRow("insql") << R"j({"id":{"$insql":"heldIds"}})j" << QList<int>{1, 4};
    QTest::newRow("notinsql") << R"j({"id":{"$notinsql":"heldIds"}})j" << QList<int>{2, 3, 5};
    QTest::newRow("notinsql, filter name any case") << R"j({"id":{"$notinsql":"HELDIDS"}})j" << QList<int>{2, 3, 5};
}

void TestServerFilters::matches()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, ids);
    QString error;
    const QList<int> found = run(filter, &error);
    // This check comes before the comparison because run() also returns an empty list on failure.
    // A refused filter would otherwise pass in the rows that expect no ids.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(found, ids);
}

// Covers the fields that carry codes. stopStatus reads the same column as status, but its codes
// have to be turned into stored texts first, while region is stored as codes.
void TestServerFilters::codes_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("ids");
    // Rows hold the key texts: 1 Available, 2 Dispatched, 3 Available, 4 Delivered, 5 Canceled.
    QTest::newRow("code as text") << R"j({"stopStatus":{"$eq":"3"}})j" << QList<int>{4};
    // A JSON number has to match a code that is listed as text: 2 stands for Available, which rows
    // 1 and 3 hold.
    QTest::newRow("code as number") << R"j({"stopStatus":{"$eq":2}})j" << QList<int>{1, 3};
    QTest::newRow("key as stored") << R"j({"stopStatus":{"$eq":"Delivered"}})j" << QList<int>{4};
    QTest::newRow("ne code") << R"j({"stopStatus":{"$ne":"2"}})j" << QList<int>{2, 4, 5};
    QTest::newRow("in codes") << R"j({"stopStatus":{"$in":["'1','3'"]}})j" << QList<int>{2, 4};
    QTest::newRow("notin codes") << R"j({"stopStatus":{"$notin":[["'2'","'3'"]]}})j" << QList<int>{2, 5};
    QTest::newRow("code between apostrophes") << R"j({"stopStatus":{"$eq":"'C'"}})j" << QList<int>{5};
    // No status contains the character 1, so row 2 can be found only by turning the code into
    // Dispatched before the containment test.
    QTest::newRow("containment by code") << R"j({"stopStatus":{"$cont":"1"}})j" << QList<int>{2};
    QTest::newRow("containsfrom codes") << R"j({"stopStatus":{"$containsfrom":[["'3'","'1'"]]}})j" << QList<int>{2, 4};
    // A value that is no code is compared as it was sent. It finds nothing and raises no error.
    QTest::newRow("unlisted code as sent") << R"j({"stopStatus":{"$eq":"9"}})j" << QList<int>{};
    QTest::newRow("codes only on their field") << R"j({"status":{"$eq":"3"}})j" << QList<int>{};
    QTest::newRow("cells holding the code") << R"j({"region":{"$eq":"TX"}})j" << QList<int>{1, 5};
    QTest::newRow("ne, cells holding the code") << R"j({"region":{"$ne":"TX"}})j" << QList<int>{2, 3, 4};
    QTest::newRow("in, cells holding the codes") << R"j({"region":{"$in":["'TX','NY'"]}})j" << QList<int>{1, 4, 5};
    QTest::newRow("notin, cells holding the code") << R"j({"region":{"$notin":["'NY'"]}})j" << QList<int>{1, 2, 3, 5};
    // The whole text equals none of the codes, so it is compared as one bound value even though it
    // begins with a valid code.
    QTest::newRow("value stays bound") << R"j({"stopStatus":{"$eq":"3' OR '1'='1"}})j" << QList<int>{};
}

void TestServerFilters::codes()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, ids);
    QString error;
    const QList<int> found = run(filter, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(found, ids);
}

// The message column holds a fragment that must occur in the error, so the wording around it may
// change without touching these rows.
void TestServerFilters::refused_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown column") << R"j({"colour":{"$eq":1}})j" << "Unknown column 'colour'";
    QTest::newRow("unknown operator") << R"j({"state":{"$like":"T%"}})j" << "Unknown filter operator '$like'";
    QTest::newRow("unknown top operator") << R"j({"$not":[{"state":{"$eq":"TX"}}]})j" << "Unknown filter operator '$not'";
    QTest::newRow("not JSON") << R"j({"state":{"$eq":"TX"})j" << "not valid JSON";
    QTest::newRow("array document") << R"j([{"state":{"$eq":"TX"}}])j" << "must be a JSON object";
    QTest::newRow("bare value") << R"j({"state":"TX"})j" << "must be an object of operators";
    QTest::newRow("no operator") << R"j({"state":{}})j" << "names no operator";
    QTest::newRow("and not array") << R"j({"$and":{"state":{"$eq":"TX"}}})j" << "must hold an array";
    QTest::newRow("and of texts") << R"j({"$and":["x"]})j" << "must be a JSON object";
    QTest::newRow("eq with list") << R"j({"state":{"$eq":["TX"]}})j" << "expects a single value";
    QTest::newRow("cont with object") << R"j({"state":{"$cont":{"a":1}}})j" << "expects a single value";
    QTest::newRow("unclosed quote") << R"j({"state":{"$in":["'TX"]}})j" << "not closed";
    QTest::newRow("junk after quote") << R"j({"state":{"$in":["'TX' 'CA'"]}})j" << "separated by commas";
    QTest::newRow("trailing comma") << R"j({"state":{"$in":["'TX',"]}})j" << "ends with a comma";
    QTest::newRow("object in list") << R"j({"state":{"$in":[{"a":1}]}})j" << "may hold only";
    QTest::newRow("date op with number") << R"j({"pickupDate":{"$eqD":5}})j" << "expects a date";
    QTest::newRow("date op with word") << R"j({"pickupDate":{"$eqD":"yesterday"}})j" << "expects a date";
    QTest::newRow("server date op with word") << R"j({"pickupDate":{"$gteSD":"soon"}})j" << "expects NOW() or a date";
    QTest::newRow("unknown set filter") << R"j({"id":{"$notinsql":"unassignedTrailers"}})j" << "Unknown server filter 'unassignedTrailers'";
    QTest::newRow("set filter of another collection") << R"j({"id":{"$insql":"otherCollection"}})j" << "Unknown server filter";
    QTest::newRow("unknown replace filter") << R"j({"driverSearchFilter":{"$sqlreplace":[[1]]}})j" << "Unknown server filter 'driverSearchFilter'";
    // This text comes from the registered filter itself, which shows that the parser passes on the
    // error a filter sets.
    QTest::newRow("replace filter refuses values") << R"j({"stateSearchFilter":{"$sqlreplace":[["'TX'","'CA'"]]}})j" << "takes one state";
    QTest::newRow("insql without name") << R"j({"id":{"$insql":5}})j" << "expect the name of a server filter";
    QTest::newRow("isnull with list") << R"j({"state":{"$isnull":[true]}})j" << "expect true or false";
}

void TestServerFilters::refused()
{
    QFETCH(QString, filter);
    QFETCH(QString, message);
    QString error;
    run(filter, &error);
    QVERIFY2(error.contains(message), qPrintable(error));
    // run() adds the statement to a database error, so the expected fragment could turn up in one
    // by chance. A refusal has to happen before SQLite sees anything.
    QVERIFY(!error.startsWith(QLatin1String("SQL:")));
}

// The flag tells the two acceptable outcomes apart: a text in the place of a name or with broken
// list syntax is refused, while a text in the place of a value is accepted, bound and matches no
// row.
void TestServerFilters::injection_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("refused");

    QTest::newRow("column name") << R"j({"id) OR 1=1 --":{"$eq":1}})j" << true;
    QTest::newRow("column name with quote") << R"j({"state\" = state OR \"1":{"$eq":1}})j" << true;
    QTest::newRow("eq value") << R"j({"state":{"$eq":"x' OR '1'='1"}})j" << false;
    QTest::newRow("like value") << R"j({"name":{"$cont":"'); DROP TABLE t; --"}})j" << false;
    // The closing apostrophe after TX ends the literal, so the rest is stray text and the list is
    // refused. Without apostrophes, as in the next row, the whole text is one bare value and is
    // merely looked up.
    QTest::newRow("in literal") << R"j({"state":{"$in":["'TX') OR (1=1"]}})j" << true;
    QTest::newRow("in bare word") << R"j({"state":{"$in":["TX) OR (1=1"]}})j" << false;
    QTest::newRow("in JOIN element") << R"j({"id":{"$in":[["1 JOIN t"]]}})j" << false;
    QTest::newRow("date value") << R"j({"pickupDate":{"$eqD":"2024-01-01' OR '1'='1"}})j" << true;
    QTest::newRow("set filter name") << R"j({"id":{"$insql":"heldIds) OR (1=1"}})j" << true;
    QTest::newRow("replace filter name") << R"j({"1=1 OR x":{"$sqlreplace":[1]}})j" << true;
    // The doubled apostrophes fold to x' OR '1'='1, a single value that the filter binds to its
    // placeholder.
    QTest::newRow("replace filter values") << R"j({"stateSearchFilter":{"$sqlreplace":["'x'' OR ''1''=''1'"]}})j" << false;
    QTest::newRow("operator key") << R"j({"state":{"$eq) OR (1":1}})j" << true;
}

void TestServerFilters::injection()
{
    QFETCH(QString, filter);
    QFETCH(bool, refused);
    QString error;
    const QList<int> ids = run(filter, &error);
    QVERIFY2(!error.startsWith(QLatin1String("SQL:")), qPrintable(error));
    // An error must be present exactly when the row says so, so a value that is suddenly refused
    // fails the test just as a name that is let through does.
    QCOMPARE(!error.isEmpty(), refused);
    // Nothing a client writes widens the result or changes the table.
    QVERIFY(ids.isEmpty());
    QSqlQuery q(m_db);
    // Had a filter dropped the table, this query would fail; had it removed or added rows, the
    // count below would differ from five.
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM t")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 5);
}

void TestServerFilters::nesting()
{
    // Wraps one condition in the given number of $and and $or levels in turn, starting with $and.
    // Each array has one element, so the meaning stays the same and row 4 is the answer at any
    // permitted depth.
    auto nested = [](int levels) {
        QJsonObject node{{QStringLiteral("state"), QJsonObject{{QStringLiteral("$eq"), QStringLiteral("NY")}}}};
        for (int i = 0; i < levels; ++i)
            node = QJsonObject{{i % 2 ? QStringLiteral("$or") : QStringLiteral("$and"), QJsonArray{node}}};
        return QString::fromUtf8(QJsonDocument(node).toJson(QJsonDocument::Compact));
    };
    QString error;
    // The limit is inclusive: exactly MaxDepth levels are accepted and one more is refused. The
    // text expected below spells out 32, so a message with another limit fails the check.
    QCOMPARE(run(nested(FilterParser::MaxDepth), &error), QList<int>{4});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    run(nested(FilterParser::MaxDepth + 1), &error);
    QVERIFY(error.contains(QLatin1String("nested deeper than 32")));
    // Far beyond: refused without exhausting the stack.
    QString deep;
    // Built as text, since each round opens two JSON levels, an object and an array, which makes
    // 10000 in all. The test asks only for some error, because Qt's JSON reader has a nesting
    // limit of its own and may give up first.
    for (int i = 0; i < 5000; ++i)
        deep += QStringLiteral("{\"$and\":[");
    deep += QStringLiteral("{}");
    for (int i = 0; i < 5000; ++i)
        deep += QStringLiteral("]}");
    run(deep, &error);
    QVERIFY(!error.isEmpty());
}

// Reads operands without running a query, to pin down the type and number of the values. The
// expected lists spell out qint64 for whole numbers and an invalid QVariant for NULL.
void TestServerFilters::literalLists_data()
{
    QTest::addColumn<QString>("operand");
    QTest::addColumn<QVariantList>("values");

    QTest::newRow("quoted") << R"j(["'TX','CA'"])j" << QVariantList{"TX", "CA"};
    QTest::newRow("doubled apostrophe") << R"j([["'O''Brien'"]])j" << QVariantList{"O'Brien"};
    QTest::newRow("comma inside quotes") << R"j(["'a,b'"])j" << QVariantList{"a,b"};
    // A pair of apostrophes is one value, the empty text. A text with nothing in it, further down,
    // yields no value at all.
    QTest::newRow("empty quoted") << R"j(["''"])j" << QVariantList{""};
    QTest::newRow("bare numbers") << R"j(["1, 2.5"])j" << QVariantList{qint64(1), 2.5};
    // The apostrophe opens a quoted literal only at the start of an element. Inside a bare word it
    // is an ordinary character and needs no doubling.
    QTest::newRow("bare word with apostrophe") << R"j(["O'Brien"])j" << QVariantList{"O'Brien"};
    QTest::newRow("null forms") << R"j([[null,"NULL","is null"]])j" << QVariantList{QVariant(), QVariant(), QVariant()};
    QTest::newRow("empty text") << R"j([""])j" << QVariantList{};
    QTest::newRow("mixed") << R"j([[1,true,"'x'"]])j" << QVariantList{qint64(1), true, "x"};
}

void TestServerFilters::literalLists()
{
    QFETCH(QString, operand);
    QFETCH(QVariantList, values);
    const QJsonValue json = QJsonDocument::fromJson(operand.toUtf8()).array();
    QVariantList read;
    QString error;
    QVERIFY2(SqlLiteralList::read(json, &read, &error), qPrintable(error));
    // The sizes are compared first, because the loop reads both lists by the same index.
    QCOMPARE(read.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Checking validity apart from the value keeps a NULL from being taken for an empty text
        // or a zero.
        QCOMPARE(read.at(i).isValid(), values.at(i).isValid());
        QCOMPARE(read.at(i), values.at(i));
    }
}

// The guiless variant creates a QCoreApplication, so the test runs without a display. The moc
// output is included after it because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestServerFilters)
#include "tst_server_filters.moc"
