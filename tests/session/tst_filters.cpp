#include "core/session/httpfilterformatter.h"

#include <QDateTime>
#include <QJSEngine>
#include <QTest>

using Op = HttpFilterFormatter::Operation;

class FiltersTest : public QObject
{
    Q_OBJECT

private slots:
    void columnFilter_data();
    void columnFilter();
    void textOperation_data();
    void textOperation();
    void listOperandFromPage_data();
    void listOperandFromPage();
    void condition_data();
    void condition();
    void validJson_data();
    void validJson();
    void dateTimeValue();
    void sameInstance();

private:
    HttpFilterFormatter formatter;
};

void FiltersTest::columnFilter_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("second");
    QTest::addColumn<QString>("expected");

    const QVariant none;
    QTest::newRow("none") << int(Op::None) << QVariant(1) << none << QString();
    QTest::newRow("outside the table") << 99 << QVariant(1) << none << QString();
    QTest::newRow("equal number") << int(Op::Equal) << QVariant(1) << none << R"j({"hold":{"$eq":1}})j";
    QTest::newRow("equal without value") << int(Op::Equal) << none << none << R"j({"hold":{"$eq":null}})j";
    QTest::newRow("not equal") << int(Op::NotEqual) << QVariant("x") << none << R"j({"hold":{"$ne":"x"}})j";
    QTest::newRow("greater") << int(Op::GreaterThan) << QVariant(2.5) << none << R"j({"hold":{"$gt":2.5}})j";
    QTest::newRow("lower") << int(Op::LowerThan) << QVariant(3) << none << R"j({"hold":{"$lt":3}})j";
    QTest::newRow("gte") << int(Op::GreaterThanOrEqual) << QVariant(3) << none << R"j({"hold":{"$gte":3}})j";
    QTest::newRow("lte") << int(Op::LowerThanOrEqual) << QVariant(3) << none << R"j({"hold":{"$lte":3}})j";
    QTest::newRow("starts") << int(Op::StartsWith) << QVariant("ab") << none << R"j({"hold":{"$starts":"ab"}})j";
    QTest::newRow("ends") << int(Op::EndsWith) << QVariant("ab") << none << R"j({"hold":{"$ends":"ab"}})j";
    QTest::newRow("contains") << int(Op::Contains) << QVariant("a\"b") << none << R"j({"hold":{"$cont":"a\"b"}})j";
    QTest::newRow("not contains") << int(Op::NotContains) << QVariant("ab") << none << R"j({"hold":{"$excl":"ab"}})j";
    QTest::newRow("is null ignores values") << int(Op::IsNull) << QVariant(true) << QVariant(3)
                                            << R"j({"hold":{"$isnull":true}})j";
    QTest::newRow("is not null") << int(Op::IsNotNull) << none << none << R"j({"hold":{"$notnull":true}})j";
    QTest::newRow("between") << int(Op::Between) << QVariant("A") << QVariant("B")
                             << R"j({"$and":[{"hold":{"$gte":"A"}},{"hold":{"$lte":"B"}}]})j";
    QTest::newRow("between without second") << int(Op::Between) << QVariant("A") << none
                                            << R"j({"$and":[{"hold":{"$gte":"A"}},{"hold":{"$lte":null}}]})j";
    QTest::newRow("not between") << int(Op::NotBetween) << QVariant(10) << QVariant(20)
                                 << R"j({"$or":[{"hold":{"$lt":10}},{"hold":{"$gt":20}}]})j";
    QTest::newRow("no data") << int(Op::NoData) << QVariant(5) << none
                             << R"j({"$or":[{"hold":{"$isnull":true}},{"hold":{"$eq":""}}]})j";
    QTest::newRow("not empty") << int(Op::NotEmpty) << none << none
                               << R"j({"$and":[{"hold":{"$notnull":true}},{"hold":{"$ne":""}}]})j";
    QTest::newRow("date only") << int(Op::EqualDateOnly) << QVariant("2024-01-02") << none
                               << R"j({"hold":{"$eqD":"2024-01-02"}})j";
    QTest::newRow("ne date") << int(Op::NotEqualDateOnly) << QVariant(1) << none << R"j({"hold":{"$neD":1}})j";
    QTest::newRow("gt date") << int(Op::GreaterThanDateOnly) << QVariant(1) << none << R"j({"hold":{"$gtD":1}})j";
    QTest::newRow("lt date") << int(Op::LowerThanDateOnly) << QVariant(1) << none << R"j({"hold":{"$ltD":1}})j";
    QTest::newRow("gte date") << int(Op::GreaterThanOrEqualDateOnly) << QVariant(1) << none
                              << R"j({"hold":{"$gteD":1}})j";
    QTest::newRow("lte date") << int(Op::LowerThanOrEqualDateOnly) << QVariant(1) << none
                              << R"j({"hold":{"$lteD":1}})j";
    QTest::newRow("insql") << int(Op::InSql) << QVariant("select 1") << none << R"j({"hold":{"$insql":"select 1"}})j";
    QTest::newRow("notinsql") << int(Op::NotInSql) << QVariant("q") << none << R"j({"hold":{"$notinsql":"q"}})j";
    QTest::newRow("eq server date") << int(Op::EqualDateOnServer) << QVariant(1) << none << R"j({"hold":{"$eqSD":1}})j";
    QTest::newRow("ne server date") << int(Op::NotEqualDateOnServer) << QVariant(1) << none << R"j({"hold":{"$neSD":1}})j";
    QTest::newRow("gt server date") << int(Op::GreaterThanDateOnServer) << QVariant(1) << none << R"j({"hold":{"$gtSD":1}})j";
    QTest::newRow("lt server date") << int(Op::LowerThanDateOnServer) << QVariant(1) << none << R"j({"hold":{"$ltSD":1}})j";
    QTest::newRow("gte server date") << int(Op::GreaterThanOrEqualDateOnServer) << QVariant(1) << none
                                     << R"j({"hold":{"$gteSD":1}})j";
    QTest::newRow("lte server date") << int(Op::LowerThanOrEqualDateOnServer) << QVariant(1) << none
                                     << R"j({"hold":{"$lteSD":1}})j";
    // Lists of variants from program code become one JSON array inside the operand.
    QTest::newRow("in list of variants") << int(Op::In) << QVariant(QVariantList{1, "b"}) << none
                                         << R"j({"hold":{"$in":[[1,"b"]]}})j";
    QTest::newRow("in joined text") << int(Op::In) << QVariant("'A1','B''2'") << none
                                    << R"j({"hold":{"$in":["'A1','B''2'"]}})j";
    QTest::newRow("not in") << int(Op::NotIn) << QVariant("x") << none << R"j({"hold":{"$notin":["x"]}})j";
    QTest::newRow("sqlreplace") << int(Op::SqlReplace) << QVariant(7) << none << R"j({"hold":{"$sqlreplace":[7]}})j";
    QTest::newRow("containsfrom") << int(Op::ContainsFrom) << none << none << R"j({"hold":{"$containsfrom":[null]}})j";
    QTest::newRow("map value, sorted keys") << int(Op::Equal) << QVariant(QVariantMap{{"b", 1}, {"a", 2}}) << none
                                            << R"j({"hold":{"$eq":{"a":2,"b":1}}})j";
    QTest::newRow("utf8 text") << int(Op::Equal) << QVariant(QStringLiteral("Zoë")) << none
                               << QStringLiteral(R"j({"hold":{"$eq":"Zoë"}})j");
}

void FiltersTest::columnFilter()
{
    QFETCH(int, operation);
    QFETCH(QVariant, first);
    QFETCH(QVariant, second);
    QFETCH(QString, expected);

    QCOMPARE(formatter.formatColumnFilter(QStringLiteral("hold"), Op(operation), first, second), expected);
}

void FiltersTest::textOperation_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QString>("expected");

    QTest::newRow("=") << "a" << "=" << QVariant(1) << R"j({"a":{"$eq":1}})j";
    QTest::newRow("<>") << "a" << "<>" << QVariant(1) << R"j({"a":{"$ne":1}})j";
    QTest::newRow("!= with blanks") << "a" << "  != " << QVariant(1) << R"j({"a":{"$ne":1}})j";
    QTest::newRow(">") << "a" << ">" << QVariant(1) << R"j({"a":{"$gt":1}})j";
    QTest::newRow("<") << "a" << "<" << QVariant(1) << R"j({"a":{"$lt":1}})j";
    QTest::newRow(">=") << "a" << ">=" << QVariant(1) << R"j({"a":{"$gte":1}})j";
    QTest::newRow("<=") << "a" << "<=" << QVariant(1) << R"j({"a":{"$lte":1}})j";
    QTest::newRow("in") << "a" << "in" << QVariant("x") << R"j({"a":{"$in":["x"]}})j";
    QTest::newRow("not in, odd blanks") << "a" << "  not    in " << QVariant("x") << R"j({"a":{"$notin":["x"]}})j";
    QTest::newRow("insql") << "a" << "INSQL" << QVariant("q") << R"j({"a":{"$insql":"q"}})j";
    QTest::newRow("not insql") << "a" << "not insql" << QVariant("q") << R"j({"a":{"$notinsql":"q"}})j";
    QTest::newRow("is null") << "a" << "is null" << QVariant() << R"j({"a":{"$isnull":true}})j";
    QTest::newRow("sqlreplace") << "a" << "sqlReplace" << QVariant("q") << R"j({"a":{"$sqlreplace":["q"]}})j";
    QTest::newRow("like is unknown") << "a" << "like" << QVariant("x") << QString();
    QTest::newRow("date on server") << "date(createdDate)" << ">=" << QVariant("NOW()")
                                    << R"j({"createdDate":{"$gteSD":"NOW()"}})j";
    QTest::newRow("date only") << "DATE(createdDate)" << ">=" << QVariant("2024-05-01")
                               << R"j({"createdDate":{"$gteD":"2024-05-01"}})j";
    QTest::newRow("date =") << "Date(d)" << "=" << QVariant("now()") << R"j({"d":{"$eqSD":"now()"}})j";
    QTest::newRow("date <>") << "date(d)" << "<>" << QVariant("x") << R"j({"d":{"$neD":"x"}})j";
    QTest::newRow("date > server") << "date(d)" << ">" << QVariant("now()") << R"j({"d":{"$gtSD":"now()"}})j";
    QTest::newRow("date <") << "date(d)" << "<" << QVariant("x") << R"j({"d":{"$ltD":"x"}})j";
    QTest::newRow("date <= server") << "date(d)" << "<=" << QVariant("now()") << R"j({"d":{"$lteSD":"now()"}})j";
    QTest::newRow("date in stays in") << "date(d)" << "in" << QVariant("now()") << R"j({"d":{"$in":["now()"]}})j";
    QTest::newRow("now on plain column") << "d" << "=" << QVariant("now()") << R"j({"d":{"$eq":"now()"}})j";
    QTest::newRow("date up to last paren") << "DATE(COALESCE(a,b))" << "=" << QVariant("x")
                                           << R"j({"COALESCE(a,b)":{"$eqD":"x"}})j";
}

void FiltersTest::textOperation()
{
    QFETCH(QString, column);
    QFETCH(QString, operation);
    QFETCH(QVariant, first);
    QFETCH(QString, expected);

    QCOMPARE(formatter.formatColumnFilter(column, operation, first), expected);
}

void FiltersTest::listOperandFromPage_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("expected");

    QTest::newRow("state codes") << "f.formatColumnFilter('pickupState', 11, ['TX', 'CA'])"
                                 << R"j({"pickupState":{"$in":[["'TX'","'CA'"]]}})j";
    QTest::newRow("apostrophe doubled") << "f.formatColumnFilter('name', 11, [\"O'Brien\"])"
                                        << R"j({"name":{"$in":[["'O''Brien'"]]}})j";
    QTest::newRow("null markers as they are") << "f.formatColumnFilter('a', 12, ['null', 'Is Null', 'x'])"
                                              << R"j({"a":{"$notin":[["null","Is Null","'x'"]]}})j";
    QTest::newRow("join as it is") << "f.formatColumnFilter('a', 27, ['left join b on 1'])"
                                   << R"j({"a":{"$sqlreplace":[["left join b on 1"]]}})j";
    QTest::newRow("nested array joined") << "f.formatColumnFilter('a', 34, [[1, 2], 'z'])"
                                         << R"j({"a":{"$containsfrom":[["1,2","'z'"]]}})j";
    QTest::newRow("empty array") << "f.formatColumnFilter('a', 11, [])" << R"j({"a":{"$in":[[]]}})j";
    QTest::newRow("text operation with array") << "f.formatColumnFilter('a', 'IN', ['x'])"
                                               << R"j({"a":{"$in":[["'x'"]]}})j";
    QTest::newRow("array on single-key operation") << "f.formatColumnFilter('a', 1, [1, 'b'])"
                                                   << R"j({"a":{"$eq":[1,"b"]}})j";
    QTest::newRow("script null") << "f.formatColumnFilter('a', 1, null)" << R"j({"a":{"$eq":null}})j";
    QTest::newRow("script object") << "f.formatColumnFilter('a', 1, {k: 'v'})" << R"j({"a":{"$eq":{"k":"v"}}})j";
    QTest::newRow("condition from array")
        << "f.formatCondition(2, ['{\"a\":{\"$eq\":1}}', '{\"b\":{\"$eq\":2}}'])"
        << R"j({"$or":[{"a":{"$eq":1}},{"b":{"$eq":2}}]})j";
}

void FiltersTest::listOperandFromPage()
{
    QFETCH(QString, script);
    QFETCH(QString, expected);

    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("f"), engine.newQObject(&formatter));
    QJSEngine::setObjectOwnership(&formatter, QJSEngine::CppOwnership);
    const QJSValue result = engine.evaluate(script);
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QCOMPARE(result.toString(), expected);
}

void FiltersTest::condition_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");

    const QString a = R"j({"a":{"$eq":1}})j";
    const QString b = R"j({"b":{"$ne":"x"}})j";
    QTest::newRow("and") << 1 << QStringList{a, b} << R"j({"$and":[{"a":{"$eq":1}},{"b":{"$ne":"x"}}]})j";
    QTest::newRow("or keeps order") << 2 << QStringList{b, a} << R"j({"$or":[{"b":{"$ne":"x"}},{"a":{"$eq":1}}]})j";
    QTest::newRow("one alone") << 1 << QStringList{a} << a;
    QTest::newRow("broken skipped") << 1 << QStringList{a, "{broken"} << a;
    QTest::newRow("empty text skipped") << 2 << QStringList{"", a} << a;
    QTest::newRow("empty list") << 1 << QStringList{} << QString();
    QTest::newRow("only broken") << 1 << QStringList{"nope"} << QString();
    QTest::newRow("unknown condition") << 3 << QStringList{a, b} << QString();
    QTest::newRow("array contributes empty object") << 1 << QStringList{"[1]", a} << R"j({"$and":[{},{"a":{"$eq":1}}]})j";
    QTest::newRow("rewritten compactly") << 1 << QStringList{"{ \"z\" : 1 , \"a\" : 2 }"} << R"j({"a":2,"z":1})j";
}

void FiltersTest::condition()
{
    QFETCH(int, condition);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);

    const auto cond = HttpFilterFormatter::Condition(condition);
    QCOMPARE(formatter.formatCondition(cond, values), expected);
    QCOMPARE(formatter.formatCondition(cond, QVariant(values)), expected);
}

void FiltersTest::validJson_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    QTest::newRow("object") << R"j({"a":1})j" << true;
    QTest::newRow("array") << "[1,2]" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("broken") << "{a:1}" << false;
    QTest::newRow("bare number") << "12" << false;
}

void FiltersTest::validJson()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(formatter.isValidJSONString(text), valid);
}

void FiltersTest::dateTimeValue()
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9, 120), Qt::UTC);
    QCOMPARE(formatter.formatColumnFilter(QStringLiteral("d"), Op::GreaterThan, moment),
             R"j({"d":{"$gt":"2024-03-05T07:08:09.120Z"}})j");
}

void FiltersTest::sameInstance()
{
    QCOMPARE(&HttpFilterFormatter::instance(), &HttpFilterFormatter::instance());
    QVERIFY(!HttpFilterFormatter::instance().parent());
}

QTEST_GUILESS_MAIN(FiltersTest)
#include "tst_filters.moc"
