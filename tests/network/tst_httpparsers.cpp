// Result parsers, request results and the event-stream block parser: no network.
#include "core/datetime/datehelper.h"
#include "core/messaging/channelmember.h"
#include "core/messaging/lastmessage.h"
#include "core/network/httpchannelresultparser.h"
#include "core/network/httplistresultparser.h"
#include "core/network/httpresult.h"
#include "core/network/httptruckplanninglistresultparser.h"
#include "core/network/listreplyreader.h"
#include "core/network/servereventparser.h"
#include "core/planning/planningcalendaritem.h"
#include "core/planning/planningcalendartext.h"
#include "core/settings/configurationmanager.h"
#include "temporaryhome.h"

#include <QtTest>

#include <memory>

namespace {

// Stops the whole test program when a literal written in a test is not valid JSON, so that a
// typing slip is not mistaken for a parser's result. Replies that are broken on purpose must go to
// QJsonDocument::fromJson directly instead, as the data-driven cases do.
QJsonDocument json(const char *text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad test JSON: %s", text);
    return document;
}

// A JSON null arrives in a QVariant as a held nullptr. That variant is valid, unlike a
// default-built QVariant, which here stands for a field the item does not have. The two must stay
// apart: describe prints "<null>" for the one and "<invalid>" for the other.
QVariant nullValue()
{
    return QVariant::fromValue(nullptr);
}

// A readable form that tells invalid, null and typed values apart.
QString describe(const QVariant &value)
{
    // Has to come first: an invalid variant has no type name and no text, so it would otherwise
    // fall through to the last line and print as a bare ":".
    if (!value.isValid())
        return QStringLiteral("<invalid>");
    if (value.typeId() == QMetaType::Nullptr)
        return QStringLiteral("<null>");
    // Maps and lists are printed as compact JSON, which sorts object keys and so gives a stable
    // text. The C++ types of the inner values are lost on the way: a whole double and an integer
    // look alike. Where that matters, use describeDeep.
    if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantList)
        return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
    // The type name is part of the text, so the number 5 prints as "qlonglong:5" and a parser that
    // starts to deliver it as a double fails the comparison although the value is equal.
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(value.typeName()), value.toString());
}

// Like describe, through lists and maps.
QString describeDeep(const QVariant &value)
{
    // Recurses itself instead of going through JSON, so inner values keep their type names: a list
    // of the integer 1 and the text x becomes "[qlonglong:1,QString:x]", and a null inside a map
    // still shows as "<null>".
    if (value.typeId() == QMetaType::QVariantList) {
        QStringList parts;
        for (const QVariant &element : value.toList())
            parts.append(describeDeep(element));
        return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    if (value.typeId() == QMetaType::QVariantMap) {
        QStringList parts;
        const QVariantMap map = value.toMap();
        // QVariantMap iterates in key order, so two maps with the same content print alike however
        // they were filled.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts.append(it.key() + QLatin1Char('=') + describeDeep(it.value()));
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return describe(value);
}

// A server's text converted the plain way, as the parsers did before they read
// date-times by hand.
QVariant plainServerValue(const QString &text)
{
    // This is the yardstick for listDateTimes and has three outcomes: text that is not a date-time
    // comes back unchanged, a date-time that cannot be read becomes null, and the rest is moved to
    // the company's zone and written out again. Keep it slow and simple; it is of use as long as
    // it shares no shortcut with the parsers it judges.
    if (!DateHelper::isIsoDateTime(text))
        return text;
    const QDateTime read = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Reached by a text that has the shape of a date-time but names no real moment, such as
    // February 30. The result is null, not the original text.
    if (!read.isValid())
        return nullValue();
    return DateHelper::toIsoString(DateHelper::toServerDateTime(read));
}

// Gives one text per column, so a row compares as a string list and a failing QCOMPARE points to
// the index of the column that differs.
QStringList describeRow(const QVariantList &row)
{
    QStringList texts;
    for (const QVariant &value : row)
        texts.append(describe(value));
    return texts;
}

} // namespace

// QTest runs the private slots in the order they are declared, initTestCase before the others, and
// feeds each slot from the one of the same name ending in "_data", if there is one. A renamed slot
// therefore needs its data slot renamed too, or QFETCH finds no data. The cases share the
// temporary home and the company time zone set at the start; expected date-times throughout depend
// on that zone and on the process zone that main sets.
class TestHttpParsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rows_data();
    void rows();
    void dateConversion_data();
    void dateConversion();
    void deepObjectsStayUnconverted();
    void walkingRows();
    void listPage_data();
    void listPage();
    void listPageFromBytes_data();
    void listPageFromBytes();
    void sharedTexts();
    void listDateTimes_data();
    void listDateTimes();
    void literalFields_data();
    void literalFields();
    void truckPlanningPage();
    void truckPlanningPageFromBytes_data();
    void truckPlanningPageFromBytes();
    void calendarItemsPassedOver_data();
    void calendarItemsPassedOver();
    void calendarItemsReadWhenAsked();
    void malformedCalendarItems_data();
    void malformedCalendarItems();
    void channels();
    void channelsFromBytes_data();
    void channelsFromBytes();
    void results();
    void preparedFirstRow_data();
    void preparedFirstRow();

    void eventBlocks_data();
    void eventBlocks();

private:
    // Held by the test object rather than by a local variable, so the home stays in place until
    // the last case has run.
    std::unique_ptr<TemporaryHome> m_home;
};

void TestHttpParsers::initTestCase()
{
    // Comes before the first use of ConfigurationManager, so the time zone is written with the
    // temporary home already in place.
    m_home = std::make_unique<TemporaryHome>();
    // The company works in Chicago; this computer's own zone is New York.
    ConfigurationManager::instance().setServerValue(ConfigurationManager::TimeZone, QStringLiteral("America/Chicago"));
}

// An empty "requested" list lets the parser discover the fields; otherwise the fields come out
// exactly as asked. Expected cells are written in the form describe gives, so they pin down type
// as well as value.
void TestHttpParsers::rows_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("requested");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QList<QStringList>>("rows");

    QTest::newRow("empty array") << QByteArray("[]") << QStringList() << QStringList() << QList<QStringList>();
    // A single object counts as one row. Its inner object is spread into dotted names, and since
    // QJsonObject keeps its keys sorted, customer comes before id and city before name, whatever
    // the order in the reply.
    QTest::newRow("one object, nested names sorted")
        << QByteArray(R"({"id":5,"customer":{"name":"A","city":"B"}})") << QStringList()
        << QStringList{"customer.city", "customer.name", "id"}
        << QList<QStringList>{{"QString:B", "QString:A", "qlonglong:5"}};
    // The first item brings b, the second adds a, the third adds c; the empty object e yields no
    // column. Rows read earlier get "<invalid>" in columns found later, while the explicit null of
    // c stays "<null>".
    QTest::newRow("names in order of first appearance")
        << QByteArray(R"([{"b":1},{"a":true,"b":2.5},{"c":null,"e":{}}])") << QStringList()
        << QStringList{"b", "a", "c"}
        << QList<QStringList>{{"qlonglong:1", "<invalid>", "<invalid>"},
                              {"double:2.5", "bool:true", "<invalid>"},
                              {"<invalid>", "<invalid>", "<null>"}};
    // The number 1 still takes up a row, so row numbers keep matching the positions in the reply;
    // tool tips and colours are looked up by such an index.
    QTest::newRow("non-object elements are empty rows")
        << QByteArray(R"([1,{"a":"x"}])") << QStringList() << QStringList{"a"}
        << QList<QStringList>{{"<invalid>"}, {"QString:x"}};
    // Nothing can be reached inside a null, so customer.name is absent, while customer itself is
    // present and null.
    QTest::newRow("requested path through null")
        << QByteArray(R"({"customer":null})") << QStringList{"customer.name", "customer"} << QStringList{"customer.name", "customer"}
        << QList<QStringList>{{"<invalid>", "<null>"}};
    QTest::newRow("requested whole object")
        << QByteArray(R"({"customer":{"name":"A","tags":[1,"x"]}})") << QStringList{"customer"} << QStringList{"customer"}
        << QList<QStringList>{{R"({"name":"A","tags":[1,"x"]})"}};
    // Discovery goes one level down and no further: the column is a.b holding the object {"c":1},
    // not a.b.c.
    QTest::newRow("deeper objects are values")
        << QByteArray(R"({"a":{"b":{"c":1}}})") << QStringList() << QStringList{"a.b"}
        << QList<QStringList>{{R"({"c":1})"}};
    // QJsonDocument takes only an object or an array at the top, so the parser is given a null
    // document here and must come out with no fields and no rows.
    QTest::newRow("scalar document") << QByteArray("\"text\"") << QStringList() << QStringList() << QList<QStringList>();
}

void TestHttpParsers::rows()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, requested);
    QFETCH(QStringList, fields);
    QFETCH(QList<QStringList>, rows);

    // Fields are compared before rows because a cell's meaning is its position: column i of a row
    // belongs to field i.
    HttpResultParser parser(requested);
    parser.parse(QJsonDocument::fromJson(reply));
    QCOMPARE(parser.fields(), fields);
    QList<QStringList> actual;
    for (const QVariantList &row : parser.rows())
        actual.append(describeRow(row));
    QCOMPARE(actual, rows);
}

// The value column holds raw JSON, quotes included, because dateConversion pastes it into
// {"v":...}. This lets a case be a text, an array or an object.
void TestHttpParsers::dateConversion_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    // 18:30 UTC is 12:30 in Chicago (CST), shown with New York's label (EST, -05:00).
    QTest::newRow("zulu") << QByteArray(R"("2024-03-01T18:30:00Z")") << "QString:2024-03-01T12:30:00.000-05:00";
    QTest::newRow("offset with ms") << QByteArray(R"("2024-03-01T18:30:00.000+00:00")")
                                    << "QString:2024-03-01T12:30:00.000-05:00";
    // In July both zones are on summer time: 18:30 UTC is 13:30 in Chicago, and the label is New
    // York's -04:00. The 250 milliseconds must survive.
    QTest::newRow("summer time") << QByteArray(R"("2024-07-01T18:30:00.250Z")")
                                 << "QString:2024-07-01T13:30:00.250-04:00";
    // A date or a time alone names no moment that could be moved between zones, so both pass
    // through as plain text.
    QTest::newRow("date only") << QByteArray(R"("2024-03-01")") << "QString:2024-03-01";
    QTest::newRow("time only") << QByteArray(R"("18:30:00")") << "QString:18:30:00";
    // The text is recognised as a date-time by its shape, yet there is no month 00. Such a value
    // becomes null instead of being shown as it was sent.
    QTest::newRow("month 00") << QByteArray(R"("2024-00-01T18:30:00Z")") << "<null>";
    QTest::newRow("day 00") << QByteArray(R"("2024-03-00T18:30:00")") << "<null>";
    // Texts standing directly in an array are left alone, but objects are walked wherever they
    // lie. The next two cases show both halves of the rule: an object within an array has its
    // date-time converted, and an array within an object does not.
    QTest::newRow("text in array stays")
        << QByteArray(R"(["2024-03-01T18:30:00Z"])") << R"(["2024-03-01T18:30:00Z"])";
    QTest::newRow("object in array converted")
        << QByteArray(R"([{"at":"2024-03-01T18:30:00Z"}])") << R"([{"at":"2024-03-01T12:30:00.000-05:00"}])";
    QTest::newRow("array in object stays")
        << QByteArray(R"({"at":["2024-03-01T18:30:00Z"],"in":{"at":"2024-03-01T18:30:00Z"}})")
        << R"({"at":["2024-03-01T18:30:00Z"],"in":{"at":"2024-03-01T12:30:00.000-05:00"}})";
}

void TestHttpParsers::dateConversion()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);

    // Asking for v by name keeps an object value whole in one cell. With discovered fields it
    // would be spread into columns such as v.at and v.in, and first() would have no v to describe.
    HttpResultParser parser({QStringLiteral("v")});
    parser.parse(QJsonDocument::fromJson("{\"v\":" + value + "}"));
    QCOMPARE(describe(parser.first().value(QStringLiteral("v"))), expected);
}

void TestHttpParsers::deepObjectsStayUnconverted()
{
    // 101 nested objects: the innermost date-time lies past the depth limit.
    QByteArray deep = R"({"at":"2024-03-01T18:30:00Z"})";
    // Builds from the inside out: after 101 rounds the object with the date-time sits under 101
    // keys named o, and the line that parses it adds one more object around them for v.
    for (int i = 0; i < 101; ++i)
        deep = "{\"o\":" + deep + "}";
    HttpResultParser parser({QStringLiteral("v")});
    // Must be announced before the parse that prints it. QTest also fails the case when an
    // announced message never comes, so this line checks that the depth limit was really hit.
    QTest::ignoreMessage(QtWarningMsg, "Maximum recursion depth exceeded!");
    parser.parse(QJsonDocument::fromJson("{\"v\":" + deep + "}"));
    QVariant value = parser.first().value(QStringLiteral("v"));
    // Takes one step down per wrapper, so after 101 steps the value is the innermost object. A
    // changed wrapper count above needs the same change here.
    for (int i = 0; i < 101; ++i)
        value = value.toMap().value(QStringLiteral("o"));
    QCOMPARE(value.toMap().value(QStringLiteral("at")).toString(), QStringLiteral("2024-03-01T18:30:00Z"));
}

void TestHttpParsers::walkingRows()
{
    // A parser that was never fed answers with an empty map; callers may ask for the first row
    // without checking for one.
    QVERIFY(HttpResultParser().first().isEmpty());
    HttpResultParser parser;
    parser.parse(json(R"([{"id":1},{"id":2}])"));
    QCOMPARE(parser.next().value(QStringLiteral("id")).toInt(), 1); // a fresh parser starts at row 0
    QCOMPARE(parser.next().value(QStringLiteral("id")).toInt(), 2);
    // Asked twice on purpose: walking past the end must stay past the end and neither wrap round
    // to the first row nor step further away. The first() below then brings the walk back to row
    // 0.
    QVERIFY(parser.next().isEmpty());
    QVERIFY(parser.next().isEmpty());
    QCOMPARE(parser.first().value(QStringLiteral("id")).toInt(), 1);
    QVERIFY(parser.rowMap(-1).isEmpty());

    // Values beyond the field names are keyed "data<index>"; a shared name keeps the later column.
    HttpResultParser wide({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    wide.parse(json(R"({"a":1,"b":2,"c":3,"d":4})"));
    // Renames the columns after the parse without touching the values. Column 0 puts 1 under x,
    // column 1 overwrites it with 2, and columns 2 and 3 have no name left, so they become data2
    // and data3.
    wide.setFields({QStringLiteral("x"), QStringLiteral("x")});
    const QVariantMap row = wide.first();
    QCOMPARE(row.keys(), (QStringList{"data2", "data3", "x"}));
    QCOMPARE(row.value(QStringLiteral("x")).toInt(), 2);
    QCOMPARE(row.value(QStringLiteral("data3")).toInt(), 4);
}

// The last three columns look at fixed places: the tool tip and cell tips of row 2 and the colour
// of row 0. Cases without tips or colours expect empty texts there.
void TestHttpParsers::listPage_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("toolTip2");
    QTest::addColumn<QString>("cellTip2");
    QTest::addColumn<QString>("color0");

    // After a parse, -1 says that the reply named no usable total, which differs from a total of
    // 0. An unparsed parser holds 0. A fractional total, two cases below, counts as unusable as
    // well.
    QTest::newRow("no total") << QByteArray(R"({"items":[{"a":1}]})") << -1 << 1 << "" << "" << "";
    QTest::newRow("total 25") << QByteArray(R"({"items":[],"total":25})") << 25 << 0 << "" << "" << "";
    QTest::newRow("fractional total") << QByteArray(R"({"items":[],"total":2.5})") << -1 << 0 << "" << "" << "";
    // A list page must be an object with items. A bare array gives no rows here, although the
    // plain HttpResultParser would read one row from it.
    QTest::newRow("array document") << QByteArray(R"([{"a":1}])") << -1 << 0 << "" << "" << "";
    // Both tips name index 2 and the later one replaces the earlier as a whole: the result is
    // "b=y" alone, not "a=x,b=y". The colour has no index and so lands on row 0.
    QTest::newRow("later index wins")
        << QByteArray(R"({"items":[{"a":1},{"a":2},{"a":3}],"total":3,
             "toolTips":[{"index":2,"toolTip":"first","columns":{"a":"x"}},
                         {"index":2,"toolTip":"second","columns":{"b":"y"}}],
             "colors":[{"color":"#ff0000"}]})")
        << 3 << 3 << "second" << "b=y" << "#ff0000";
}

void TestHttpParsers::listPage()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, total);
    QFETCH(int, rowCount);
    QFETCH(QString, toolTip2);
    QFETCH(QString, cellTip2);
    QFETCH(QString, color0);

    HttpListResultParser parser;
    QCOMPARE(parser.total, 0);
    parser.parse(QJsonDocument::fromJson(reply));
    QCOMPARE(parser.total, total);
    QCOMPARE(parser.rows().size(), rowCount);
    // value() gives a default entry for an index that is not there, so cases without tips can be
    // compared with empty texts and need no check of their own.
    QCOMPARE(parser.toolTips.value(2).text, toolTip2);
    QStringList cells;
    for (auto it = parser.toolTips.value(2).columns.cbegin(); it != parser.toolTips.value(2).columns.cend(); ++it)
        cells.append(it.key() + QLatin1Char('=') + it.value());
    QCOMPARE(cells.join(QLatin1Char(',')), cellTip2);
    QCOMPARE(parser.colors.value(0).text, color0);
}

// The direct flag says whether ListReplyReader is expected to read the page itself. With false it
// must decline and leave the work to QJsonDocument. The flag is part of the test because the final
// rows are equal either way: a reader that declined too often would otherwise go unnoticed.
void TestHttpParsers::listPageFromBytes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QStringList>("fields"); // empty: discovered

    // Packs the ordinary variety into one page: escapes, an impossible month, a negative zero, the
    // largest signed 64-bit integer, text beyond ASCII, nested objects and lists, an item that is
    // a number, an empty object and an empty key. Members before and after the items check that
    // the rest of the page is picked up from both sides.
    QTest::newRow("plain page") << QByteArray(R"({"total":3,"extra":{"sum":2},"items":[
        {"id":1,"n":"a\"b\\c\/\n","at":"2024-03-01T18:30:00Z","bad":"2024-00-01T00:00:00","r":1.5,"w":2.0,
         "e":-0.0,"big":9223372036854775807,"f":false,"z":null,"c":{"name":"A","inner":{"at":"2024-03-01T18:30:00Z"}},
         "l":["2024-03-01T18:30:00Z",{"at":"2024-03-01T18:30:00Z"},[1]],"caf":"café"},
        {"c":5,"id":2},3,{"c":{}},{"c":{"":1}}],
        "toolTips":[{"index":0,"toolTip":"t","columns":{"id":"x"}}],"colors":[{"index":4,"color":"#fff"}]})") << true << QStringList();
    // Items of the same shape may list their keys in any order. The columns must still come out as
    // the document gives them, with keys sorted: a before b, and c.x before c.y.
    QTest::newRow("keys in another order per item")
        << QByteArray(R"({"items":[{"b":1,"a":2},{"a":3,"b":4},{"c":{"y":1,"x":2}}]})") << true << QStringList();
    QTest::newRow("no items") << QByteArray(R"({"total":0})") << true << QStringList();
    // From here on come pages the reader has to decline. An escape by code number, a repeated key
    // and a key beyond ASCII are valid JSON that is left to QJsonDocument; the value "café" in the
    // first case shows that text beyond ASCII is accepted in values.
    QTest::newRow("\\u escape") << QByteArray(R"({"items":[{"a":"\u00e9"}]})") << false << QStringList();
    QTest::newRow("key twice") << QByteArray(R"({"items":[{"a":1,"a":2}]})") << false << QStringList();
    QTest::newRow("key not ASCII") << QByteArray(R"({"items":[{"é":1}]})") << false << QStringList();
    QTest::newRow("tab in a text") << QByteArray("{\"items\":[{\"a\":\"x\ty\"}]}") << false << QStringList();
    // One more than the largest signed 64-bit integer, which the first case still reads directly,
    // so the two cases mark the border from both sides.
    QTest::newRow("number beyond 64 bits") << QByteArray(R"({"items":[{"a":9223372036854775808}]})") << false << QStringList();
    QTest::newRow("items not a list") << QByteArray(R"({"items":{"a":1}})") << false << QStringList();
    // The comma after the last item makes this no JSON at all. The document is then null, and both
    // ways must end with no rows.
    QTest::newRow("not JSON") << QByteArray(R"({"items":[{"a":1},]})") << false << QStringList();
    QTest::newRow("array page") << QByteArray(R"([{"a":1}])") << false << QStringList();
    // Items of changing shapes: fields a later item adds reach the rows before it.
    const QByteArray shapes = R"({"items":[{"a":1,"c":{"x":"2024-03-01T18:30:00Z"}},{"a":2},7,
        {"c":"t","b":[1,{"at":"2024-03-01T18:30:00Z"}]},{"c":{"y":2,"d":{"e":"2024-03-01T18:30:00Z"}},"a":3},
        {"c":{"y":2,"d":{"e":null}},"a":4}]})";
    QTest::newRow("shapes change") << shapes << true << QStringList();
    // Asks for c as a whole next to its members c.x and c.d, so one object in the reply has to
    // feed several columns at once. The name "c." with nothing after the dot and the name
    // "missing" must give empty cells, not shift the others.
    QTest::newRow("shapes change, fields asked for")
        << shapes << true << QStringList{"c.x", "c", "a.b", "c.d.e", "c.d", "missing", "c.", "b", "a"};
    // Items that leave a key out taking turns with items that have it, keys in another
    // order, an inner object for a text, and more shapes than are kept before the
    // first comes back.
    const QByteArray turns = R"({"items":[{"a":1,"s":"x"},{"a":2},{"a":3,"s":"y"},{"a":4},{"s":"z","a":5},
        {"a":6,"s":{"k":1}},{"a":7,"s":"w"},{"a":8},{"b":1},{"c":1},{"d":1},{"e":1},{"a":9,"s":"v"},{"a":10}]})";
    QTest::newRow("shapes take turns") << turns << true << QStringList();
    // s.k has a value only in the item where s is an object; in the other items s is a text or
    // absent. The column for the whole s is asked for alongside it.
    QTest::newRow("shapes take turns, fields asked for") << turns << true << QStringList{"s", "a", "s.k", "b"};
    // Each item has the single key c, yet c holds an object with x, an object with y, a list, and
    // an empty object. A reader that recognised shapes by the outer keys alone would put the value
    // of y into the column of c.x.
    QTest::newRow("same keys, other nesting")
        << QByteArray(R"({"items":[{"c":{"x":1}},{"c":{"y":1}},{"c":[1]},{"c":{}}]})") << true << QStringList();
    // A value may be reused from the row above only if the text is really the same. Here both
    // columns repeat and then change: d goes from a repeated date-time to another, then to an
    // impossible one that becomes null, then to a plain text, and n ends as a number.
    QTest::newRow("texts repeat down a column")
        << QByteArray(R"({"items":[{"n":"x","d":"2024-03-01T18:30:00Z"},{"n":"x","d":"2024-03-01T18:30:00Z"},
            {"n":"a\"b","d":"2024-03-02T18:30:00Z"},{"n":"a\"b","d":"2024-00-01T00:00:00"},{"n":5,"d":"x"}]})")
        << true << QStringList();
    // The special characters are placed behind long plain stretches: the escaped quote follows
    // eight ordinary bytes and the é follows sixteen. Scanning several bytes at a time must still
    // stop at them.
    QTest::newRow("long texts") << QByteArray(R"({"items":[{"a":"abcdefghijklmnopéxyz","b":"abcdefgh\"ijklmnopqrstuvwxyz\\",
        "c":"0123456789abcdef/","d":"2024-03-01T18:30:00.000+00:00"}]})")
                                << true << QStringList();
    // JSON wants control characters escaped, so the reader declines a raw one. This one stands
    // behind ten plain bytes and so checks that the test for it is not limited to the start of a
    // text.
    QTest::newRow("control character past eight bytes")
        << QByteArray("{\"items\":[{\"a\":\"abcdefghij\x01k\"}]}") << false << QStringList();
    // These have more digits than are convenient to add up in integer steps. Reading them from the
    // bytes must round just as the document does, since the cells are compared with their types
    // and values.
    QTest::newRow("long numbers")
        << QByteArray(R"({"items":[{"a":0.000000000000000000001,"b":12345678901234567.5,"c":-123456789012345678}]})")
        << true << QStringList();
    QTest::newRow("number out of range") << QByteArray(R"({"items":[{"a":1e400}]})") << false << QStringList();
    // The repeated key appears after two good items. By then the reader has rows in hand, and it
    // must take them back before it declines; the two cases below put the repeat one and two
    // levels further down.
    QTest::newRow("key twice in a later item")
        << QByteArray(R"({"items":[{"a":1},{"a":1},{"b":1,"b":2}]})") << false << QStringList();
    QTest::newRow("key twice one level down")
        << QByteArray(R"({"items":[{"c":{"x":1}},{"c":{"x":1,"x":2}}]})") << false << QStringList();
    QTest::newRow("key twice deeper down")
        << QByteArray(R"({"items":[{"c":{"d":{"x":1,"x":2}}}]})") << false << QStringList();
    // The second items member is empty, and a document keeps the later of two equal keys. Rows
    // already read from the first list must therefore not survive.
    QTest::newRow("items twice") << QByteArray(R"({"items":[{"a":1}],"items":[]})") << false << QStringList();
    QTest::newRow("broken after rows") << QByteArray(R"({"items":[{"a":1},{"a":2},{"a":]})") << false
                                        << QStringList{"a"};
}

void TestHttpParsers::listPageFromBytes()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, direct);
    QFETCH(QStringList, fields);

    // The reader takes plain JSON itself and leaves anything else to the document,
    // with the fields and rows as they were...
    ListReplyReader reader(reply);
    // The list goes in as the requested fields and comes out as the final ones, discovered names
    // included, so a copy is passed and the original stays for the comparison below.
    QStringList readFields = fields;
    QList<QVariantList> rows;
    QCOMPARE(reader.read(readFields, rows), direct);
    if (!direct) {
        QCOMPARE(readFields, fields);
        QVERIFY(rows.isEmpty());
    }

    // ...and either way the page reads as its document reads.
    HttpListResultParser fromBytes(fields);
    QJsonDocument page;
    fromBytes.parseReply(reply, page);
    HttpListResultParser fromDocument(fields);
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    fromDocument.parse(document);
    QCOMPARE(fromBytes.fields(), fromDocument.fields());
    QCOMPARE(fromBytes.rows().size(), fromDocument.rows().size());
    // Uses describeDeep and not a comparison of the variants, because QVariant converts between
    // number types when it compares: an integer 2 and a double 2.0 would pass as equal.
    for (qsizetype i = 0; i < fromBytes.rows().size(); ++i)
        QCOMPARE(describeDeep(fromBytes.rows().at(i)), describeDeep(fromDocument.rows().at(i)));
    QCOMPARE(fromBytes.total, fromDocument.total);
    QCOMPARE(fromBytes.toolTips, fromDocument.toolTips);
    QCOMPARE(fromBytes.colors, fromDocument.colors);
    // The page keeps its other members; the items live in the rows.
    QJsonObject expected = document.object();
    // For replies that are objects, the page must hold what the document holds minus the items.
    // For arrays and broken replies nothing is claimed about the page, hence the check for an
    // object below.
    expected.remove(QStringLiteral("items"));
    if (document.isObject())
        QCOMPARE(page.object(), expected);

    // A request's result reads its body the same way.
    HttpResult result(new HttpListResultParser, nullptr);
    result.setJsonBody(reply);
    result.parse();
    // The count is enough here, since the cells were compared one by one above.
    QCOMPARE(result.items().size(), fromDocument.rows().size());
    if (document.isObject())
        QCOMPARE(result.json.object(), expected);
}

// Texts that recur in a field are held once, wherever they recur, and never
// stand for another text: two fields with equal texts, texts that meet in a slot
// of the field's table (10,000 others), a text again after all of them, texts
// that differ only by an escape, a date-time beside the same bytes in a plain
// field.
void TestHttpParsers::sharedTexts()
{
    // This opening is row 0. The loop adds rows 1 to 10,000, so the number in the loop equals the
    // row index used by the checks further down, and two closing rows bring the total to 10,003.
    QByteArray reply = R"({"items":[{"a":"Open","b":"Open","c":"x\"y"},)";
    constexpr int others = 10000;
    for (int i = 1; i <= others; ++i) {
        // Column a is different in each of these rows, while b and c alternate between two texts.
        // Row 5 is t5, Closed and x\y; row 6 is t6, Open and x"y. The texts of c differ in the
        // reply only by the character after the backslash, so comparing them without regard to the
        // escape would mix them up.
        reply += R"({"a":"t)" + QByteArray::number(i) + R"(","b":")" + (i % 2 ? "Closed" : "Open") + R"(","c":")"
                 + (i % 3 ? R"(x\\y)" : R"(x\"y)") + R"("},)";
    }
    // Row 10,001 brings back Open in column a after 10,000 other texts, and puts t5, seen before
    // in column a, into column b. The last row ends with the third escape, x\/y, which reads as
    // x/y.
    reply += R"({"a":"Open","b":"t5","c":"2024-03-01T18:30:00Z"},{"a":"2024-03-01T18:30:00Z","b":"t5","c":"x\/y"}]})";

    const QStringList fields{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QStringList readFields = fields;
    QList<QVariantList> rows;
    ListReplyReader reader(reply);
    QVERIFY(reader.read(readFields, rows));
    HttpListResultParser fromDocument(fields);
    fromDocument.parse(QJsonDocument::fromJson(reply));
    const QList<QVariantList> &expected = fromDocument.rows();
    QCOMPARE(rows.size(), others + 3);
    QCOMPARE(expected.size(), rows.size());
    // The comparison with the document covers all rows, so a text wrongly taken for another shows
    // up wherever it happens. The three checks after it spell out the rows most likely to suffer.
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(describeRow(rows.at(i)), describeRow(expected.at(i)));
    QCOMPARE(rows.at(others + 1).at(0).toString(), QStringLiteral("Open"));
    QCOMPARE(rows.at(others + 1).at(1).toString(), QStringLiteral("t5"));
    QCOMPARE(rows.at(others + 2).at(2).toString(), QStringLiteral("x/y"));

    // Rows apart share one text.
    const auto data = [&rows](qsizetype row, qsizetype field) { return rows.at(row).at(field).toString().constData(); };
    // Equal addresses mean one shared buffer and not merely equal texts. The rows keep the buffers
    // alive, so the addresses stay good after the temporary strings are gone. Rows 1 and 3 are
    // both Closed, rows 2 and 10,000 both Open, and rows 1 and 4 both hold the escaped x\y.
    QCOMPARE(data(1, 1), data(3, 1));
    QCOMPARE(data(2, 1), data(others, 1));
    QCOMPARE(data(1, 2), data(4, 2));
}

// Date-times of a list page, read straight from the bytes, from the document and
// in an object one level down, give what the plain conversion gives; a text that
// repeats down the column or changes from row to row alike.
void TestHttpParsers::listDateTimes_data()
{
    QTest::addColumn<QByteArray>("value"); // as it stands in the reply
    QTest::addColumn<QString>("text");     // the text it holds

    const auto add = [](const char *name, const QByteArray &value) {
        // The held text is obtained by letting Qt decode the value, so escapes are resolved in it
        // while the reply still carries them raw. The expected result is worked out from this
        // decoded text.
        QTest::newRow(name) << value << QJsonDocument::fromJson("[" + value + "]").array().at(0).toString();
    };
    add("Z", R"("2024-03-01T18:30:00Z")");
    add("millis, offset", R"("2024-03-01T13:30:00.250-05:00")");
    // An offset may come without its colon and with half hours: +0530 is five and a half hours
    // ahead of UTC.
    add("offset without colon", R"("2024-08-01T18:30:00+0530")");
    add("no offset", R"("2024-07-01T18:30:00")");
    add("leap day", R"("2024-02-29T23:59:59.999Z")");
    // Has the right shape but no such day exists in 2023, in contrast to the leap day above it.
    add("February 29 of a common year", R"("2023-02-29T12:00:00Z")");
    // At 08:00 UTC Chicago's clocks jump from 2:00 to 3:00, so the expected local time is 3:00 and
    // not 2:00. One second earlier the winter offset still applies.
    add("Chicago's first second of summer time", R"("2024-03-10T08:00:00Z")");
    add("Chicago's 2:00 after the November change", R"("2024-11-03T08:00:00Z")");
    // This and the next value lie an hour apart, but Chicago shows 1:30 for both: first at five
    // hours behind UTC, then at six. A calculation that goes back from local time to a moment has
    // to guess here; one that goes from UTC to local time does not.
    add("first 1:30 of Chicago's repeated hour", R"("2024-11-03T06:30:00Z")");
    add("second 1:30 of Chicago's repeated hour", R"("2024-11-03T07:30:00Z")");
    // Without an offset the text is read as this computer's local time, and New York skips from
    // 2:00 to 3:00 on that day, so 2:30 does not exist there.
    add("skipped hour of the computer, no offset", R"("2024-03-10T02:30:00")");
    // From here on the values sit at the edge of what counts as a date-time: hour 24, second 60,
    // large offsets, unusual numbers of fraction digits. No result is written down for them.
    // plainServerValue decides, so a hand-written reader must accept, round and refuse just as
    // Qt's own ISO reading does.
    add("hour 24", R"("2024-03-01T24:00:00Z")");
    add("second 60", R"("2024-06-30T23:59:60Z")");
    add("offset 24:00", R"("2024-03-01T18:30:00+24:00")");
    add("offset +15:00", R"("2024-03-01T18:30:00+15:00")");
    add("one fraction digit", R"("2024-03-01T18:30:00.1Z")");
    add("two fraction digits", R"("2024-03-01T18:30:00.12Z")");
    add("four fraction digits", R"("2024-03-01T18:30:00.1234Z")");
    add("escaped character", R"("2024-03-01T18:30:00\/Z")");
    add("escaped Z", R"("2024-03-01T18:30:00Z")");
    add("year 1899", R"("1899-12-31T23:00:00Z")");
}

void TestHttpParsers::listDateTimes()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, text);

    const QString expected = describe(plainServerValue(text));
    const QByteArray other = R"("2024-05-05T05:05:05.005Z")";
    // Three rows with two date-times each: value and value, value and other, other and value.
    // Column at thus repeats and then changes, while in.at changes and then comes back, which
    // would expose a remembered conversion used for the wrong text.
    const QByteArray reply = R"({"items":[{"at":)" + value + R"(,"in":{"at":)" + value + R"(}},{"at":)" + value
                             + R"(,"in":{"at":)" + other + R"(}},{"at":)" + other + R"(,"in":{"at":)" + value + "}}]}";
    // in.at and in are both asked for, so the same inner date-time is converted once as a cell of
    // its own and once inside a map. The two routes must agree.
    const QStringList fields{QStringLiteral("at"), QStringLiteral("in.at"), QStringLiteral("in")};
    HttpListResultParser fromBytes(fields);
    QJsonDocument page;
    fromBytes.parseReply(reply, page);
    HttpListResultParser fromDocument(fields);
    fromDocument.parse(QJsonDocument::fromJson(reply));
    for (const HttpListResultParser *parser : {&fromBytes, &fromDocument}) {
        const QList<QVariantList> &rows = parser->rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(describe(rows.at(0).at(0)), expected);
        QCOMPARE(describe(rows.at(0).at(1)), expected);
        QCOMPARE(describe(rows.at(0).at(2).toMap().value(QStringLiteral("at"))), expected);
        // The text repeats the one in the row above, so this is the check for a result carried
        // down the column. The line after the next covers a return to the value after a different
        // one.
        QCOMPARE(describe(rows.at(1).at(0)), expected);
        QCOMPARE(describe(rows.at(1).at(1)), describe(plainServerValue(QStringLiteral("2024-05-05T05:05:05.005Z"))));
        QCOMPARE(describe(rows.at(2).at(1)), expected);
    }
}

// The same item goes through three routes: the plain parser, a list page read from bytes, and a
// list page given as a document. Each has to honour the literal fields by itself.
void TestHttpParsers::literalFields_data()
{
    QTest::addColumn<QString>("parser"); // "plain", "list bytes", "list document"
    QTest::newRow("plain") << "plain";
    QTest::newRow("list from bytes") << "list bytes";
    QTest::newRow("list from document") << "list document";
}

// Fields named literal keep a date-time text as written, also inside an
// object ("member.name"); the other fields are still converted.
void TestHttpParsers::literalFields()
{
    QFETCH(QString, parser);

    // One date-time text is used for all three fields, so any difference in the results can only
    // come from the field's name. createdDate is the one not listed as literal.
    const QByteArray item = R"({"body":"2024-03-01T18:30:00Z","createdDate":"2024-03-01T18:30:00Z",)"
                            R"("member":{"name":"2024-03-01T18:30:00Z"}})";
    const QStringList literal{QStringLiteral("body"), QStringLiteral("member.name")};
    QVariantMap row;
    if (parser == QLatin1String("plain")) {
        HttpResultParser plain;
        // Has to be set before the parse, because date-times are converted while the rows are
        // being built.
        plain.setLiteralFields(literal);
        plain.parse(QJsonDocument::fromJson("[" + item + "]"));
        row = plain.first();
    } else {
        HttpListResultParser list;
        list.setLiteralFields(literal);
        const QByteArray page = R"({"total":1,"items":[)" + item + "]}";
        if (parser == QLatin1String("list bytes")) {
            QJsonDocument json;
            list.parseReply(page, json);
        } else {
            list.parse(QJsonDocument::fromJson(page));
        }
        // Both list routes end here: first() gives the row as a map under the dotted field names,
        // the same form the plain route yields.
        row = list.first();
    }
    QCOMPARE(describe(row.value(QStringLiteral("body"))), QStringLiteral("QString:2024-03-01T18:30:00Z"));
    QCOMPARE(describe(row.value(QStringLiteral("member.name"))), QStringLiteral("QString:2024-03-01T18:30:00Z"));
    QCOMPARE(describe(row.value(QStringLiteral("createdDate"))), QStringLiteral("QString:2024-03-01T12:30:00.000-05:00"));
}

void TestHttpParsers::truckPlanningPage()
{
    HttpTruckPlanningListResultParser parser;
    parser.parse(json(R"({"total":2,"items":[
        {"truck":"T1","calendarItems":[{"id":7,"parentId":3,"parentProperty":"orders","tableName":"orders",
            "title":"Load 7","color":"#00ff00","toolTip":"tip",
            "orderEvent":{"xBegin":0.25,"partOfWeek":"0.5"},"pickupDelay":{"xBegin":1},
            "deliveryOverlap":{"partOfWeek":"x"}},
          {"id":1.5,"title":5}]},
        {"truck":"T2"}]})"));
    // The discovered column holds the reply's own array; the appended one, the items.
    QCOMPARE(parser.fields(), (QStringList{"calendarItems", "truck", "calendarItems"}));
    QCOMPARE(parser.total, 2);
    // A row's map keeps the later of two columns with one name, so this lookup finds the appended,
    // typed items and not the raw array in column 0.
    const auto items = parser.first().value(QStringLiteral("calendarItems")).value<QList<PlanningCalendarItem>>();
    QCOMPARE(items.size(), 2);
    PlanningCalendarItem expected;
    expected.id = 7;
    expected.parentId = 3;
    expected.parentProperty = QStringLiteral("orders");
    expected.tableName = QStringLiteral("orders");
    expected.title = QStringLiteral("Load 7");
    expected.color = QStringLiteral("#00ff00");
    expected.toolTip = QStringLiteral("tip");
    // partOfWeek arrives as the text "0.5" and is still read as a number. In the next line the
    // missing partOfWeek counts as 0, and the unreadable "x" in deliveryOverlap does as well,
    // which is why the expected item leaves that span untouched.
    expected.orderEvent = {0.25, 0.5};
    expected.pickupDelay = {1, 0};
    QCOMPARE(items.at(0), expected);
    QCOMPARE(items.at(1), PlanningCalendarItem()); // a fraction and a number read as 0 and empty
    // The second truck has no calendarItems at all; its cell must convert to an empty list.
    QVERIFY(parser.next().value(QStringLiteral("calendarItems")).value<QList<PlanningCalendarItem>>().isEmpty());
    // The planning models read the list under their own type name.
    QVERIFY(QMetaType::fromName("QList<PlanningCalendarItemsModel::PlanningCalendarItem>").isValid());
}

void TestHttpParsers::truckPlanningPageFromBytes_data()
{
    QTest::addColumn<QByteArray>("calendar");
    QTest::newRow("items") << QByteArray(R"([{"id":7,"parentId":3,"parentProperty":"orders","tableName":"orders",
        "title":"Load 7","color":"#00ff00","toolTip":"tip","orderEvent":{"xBegin":0.25,"partOfWeek":"0.5"},
        "pickupDelay":{"xBegin":1},"deliveryOverlap":{"partOfWeek":"x"}},{"id":1.5,"title":5}])");
    // Ids are unsigned 32-bit numbers. The values sit on both sides of the largest, 4294967295,
    // and add a negative, an exponent, a fraction, a number in a text and 9007199254740993, which
    // a double cannot hold exactly.
    QTest::newRow("ids at and past 32 bits") << QByteArray(R"([{"id":4294967295,"parentId":4294967296},{"id":-1,"parentId":1e3},
        {"id":"12","parentId":9007199254740993},{"id":4294967295.5,"parentId":-0}])");
    QTest::newRow("escapes") << QByteArray(R"([{"title":"Load \"7\"","color":"#fff"},{"toolTip":"a\nb"}])");
    QTest::newRow("unicode escapes") << QByteArray(R"([{"title":"Caf\u00e9","color":"#fff"}])");
    QTest::newRow("other kinds") << QByteArray(R"([{"title":null,"color":true,"toolTip":[1,"x",{"a":[]}],
        "orderEvent":[1,2],"pickupDelay":"x","deliveryDelay":{"xBegin":true,"partOfWeek":" 0.5 ","other":{"y":[{}]}}},
        3,"text",null,[]])");
    QTest::newRow("key twice") << QByteArray(R"([{"id":1,"title":"a","id":2}])");
    QTest::newRow("span key twice") << QByteArray(R"([{"orderEvent":{"xBegin":1,"xBegin":2}}])");
    QTest::newRow("not a list") << QByteArray(R"({"id":1})");
    // The value is a JSON text that happens to contain a list. It must be treated as a text, not
    // unpacked and read as items.
    QTest::newRow("text") << QByteArray(R"("[{\"id\":1}]")");
    QTest::newRow("spaces and texts beyond ASCII") << QByteArray(" [ { \"title\" : \"Łódź – Köln\" , \"id\" : 2 } ] ");
    QTest::newRow("empty") << QByteArray("[]");
}

// The items read from the reply's bytes are the ones its document gives.
void TestHttpParsers::truckPlanningPageFromBytes()
{
    QFETCH(QByteArray, calendar);
    // The calendar under test appears in the first and third rows with a truck without one between
    // them, so the reader has to find its way on after it and must not carry the items over to the
    // second row.
    const QByteArray body = R"({"total":1,"items":[{"truck":"T1","calendarItems":)" + calendar
                            + R"(},{"truck":"T2"},{"truck":"T3","calendarItems":)" + calendar + "}]}";
    // Only truck is asked for. The parser adds its own column behind it, which is why the cells
    // are read at position 1 below.
    HttpTruckPlanningListResultParser fromDocument(QStringList{"truck"});
    fromDocument.parse(QJsonDocument::fromJson(body));
    HttpTruckPlanningListResultParser fromBytes(QStringList{"truck"});
    QJsonDocument page;
    fromBytes.parseReply(body, page);
    QCOMPARE(fromBytes.fields(), fromDocument.fields());
    QCOMPARE(fromBytes.total, 1);
    QCOMPARE(fromBytes.rows().size(), 3);
    for (int row = 0; row < 3; ++row) {
        const auto read = fromBytes.rows().at(row).value(1).value<QList<PlanningCalendarItem>>();
        const auto expected = fromDocument.rows().at(row).value(1).value<QList<PlanningCalendarItem>>();
        QCOMPARE(read, expected);
    }
    QVERIFY(!page.object().contains("items"));
}

void TestHttpParsers::calendarItemsPassedOver_data()
{
    QTest::addColumn<QByteArray>("calendar");
    // Long enough to be passed over in blocks: brackets inside texts that cross
    // blocks, with and without escaped quotes and backslashes, at every offset.
    QByteArray brackets = "[";
    QByteArray escapes = "[";
    // Each item has k letters before the brackets in the title and 70 - k letters after those in
    // the tool tip. The brackets so move along by a byte from item to item and meet the different
    // positions within a block of bytes.
    for (int k = 0; k < 70; ++k) {
        const QByteArray id = QByteArray(k ? "," : "") + R"({"id":)" + QByteArray::number(k);
        brackets += id + R"(,"title":")" + QByteArray(k, 'x') + R"(]}]}","toolTip":"[[{{)" + QByteArray(70 - k, 'y')
                    + R"(","orderEvent":{"xBegin":1.5,"partOfWeek":0.25},"other":[[{"a":"]"}],{}]})";
        // Here the title also holds an escaped quote and an escaped backslash just before its
        // closing quote. Taking the first for the end of the text, or the backslash for an escape
        // of the closing quote, would make the brackets count as structure.
        escapes += id + R"(,"title":")" + QByteArray(k, 'x') + R"(]}\"[{\\","toolTip":"}}]]","other":[[{"a":"\\\\"}],{}]})";
    }
    QTest::newRow("brackets in texts") << brackets + "]";
    QTest::newRow("escapes at every offset") << escapes + "]";
    // Texts the page's reading leaves to the document: now the row's own reading.
    QTest::newRow("key twice") << QByteArray(R"([{"id":1,"title":"a","id":2},{"orderEvent":{"xBegin":1,"xBegin":2}}])");
    QTest::newRow("unicode escapes") << QByteArray(R"([{"title":"Caf\u00e9 \ud83d\ude9a","id":3}])");
    QTest::newRow("ids past 32 bits") << QByteArray(R"([{"id":4294967296,"parentId":4294967295},{"id":123456789012345678901}])");
    QTest::newRow("texts beyond ASCII") << QByteArray(" [ { \"title\" : \"Łódź – Köln\" , \"color\" : \"#fff\" } ] ");
    QTest::newRow("one long item") << QByteArray(R"([{"id":1,"title":")" + QByteArray(100, 't') + R"("}])");
    QTest::newRow("control character") << QByteArray("[{\"id\":1,\"title\":\"a\x01\"}]");
    // An object takes the place of the list, with brackets inside a text and nested lists behind
    // it. Its end must be found by the same bracket counting.
    QTest::newRow("not a list") << QByteArray(R"({"items":[{"id":1,"title":"]]]]"}],"more":{"a":[{}]}})");
}

// The page is read from its bytes, each row's bars kept as text that reads as
// the document's items.
void TestHttpParsers::calendarItemsPassedOver()
{
    QFETCH(QByteArray, calendar);
    // A long text after the first row's bars: their last bracket may be the last of its block.
    const QByteArray body = R"({"total":3,"items":[{"truck":"T1","calendarItems":)" + calendar + R"(,"after":")"
                            + QByteArray(80, 'a') + R"("},{"truck":"T2","calendarItems":[]},{"calendarItems":)"
                            + calendar + R"(,"truck":"T3"}]})";
    HttpTruckPlanningListResultParser fromDocument(QStringList{"truck"});
    fromDocument.parse(QJsonDocument::fromJson(body));
    HttpTruckPlanningListResultParser fromBytes(QStringList{"truck"});
    QJsonDocument page;
    fromBytes.parseReply(body, page);
    QCOMPARE(fromBytes.total, 3);
    QCOMPARE(fromBytes.rows().size(), 3);
    for (int row = 0; row < 3; ++row) {
        // The third row lists its calendar before the truck, so this also checks that reading
        // resumes at the right byte after the skipped text.
        QCOMPARE(fromBytes.rows().at(row).value(0).toString(), QStringLiteral("T%1").arg(row + 1));
        const QVariant value = fromBytes.rows().at(row).value(1);
        // Shows that the cell still holds unread text. The comparison below converts it and would
        // pass just as well if the items had been read at once.
        QCOMPARE(value.metaType(), QMetaType::fromType<PlanningCalendarText>());
        QCOMPARE(value.value<QList<PlanningCalendarItem>>(),
                 fromDocument.rows().at(row).value(1).value<QList<PlanningCalendarItem>>());
    }
    // The kept text is the calendar exactly as sent, without the spaces around it.
    QCOMPARE(fromBytes.rows().at(0).value(1).value<PlanningCalendarText>().json(), QByteArrayView(calendar.trimmed()));
}

// A row's bars are read from the page's text the first time they are asked
// for, once for all copies of the row's value.
void TestHttpParsers::calendarItemsReadWhenAsked()
{
    const QByteArray bars = R"([{"id":1,"title":"a"},{"id":2,"title":"b"}])";
    const QByteArray body = R"({"total":2,"items":[{"truck":"T1","calendarItems":)" + bars
                            + R"(},{"truck":"T2","calendarItems":[{"id":3}]}]})";
    HttpTruckPlanningListResultParser parser(QStringList{"truck"});
    QJsonDocument page;
    parser.parseReply(body, page);
    QCOMPARE(parser.rows().size(), 2);
    QList<PlanningCalendarText> texts;
    for (const QVariantList &row : parser.rows()) {
        QCOMPARE(row.value(1).metaType(), QMetaType::fromType<PlanningCalendarText>());
        // Copies are taken before anything is read. The checks further down look at these copies,
        // so they show that reading through the row's variant is seen by a copy made earlier.
        texts.append(row.value(1).value<PlanningCalendarText>());
        QVERIFY(!texts.last().isRead());
    }
    QCOMPARE(texts.at(0).json(), QByteArrayView(bars));

    const QVariant first = parser.rows().at(0).value(1);
    // The conversion to a list is what triggers the reading. It concerns this row alone: the text
    // of the second truck is still unread afterwards.
    const auto items = first.value<QList<PlanningCalendarItem>>();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(1).id, 2u);
    QVERIFY(texts.at(0).isRead());
    QVERIFY(!texts.at(1).isRead());
    // Asked again, through another copy: the items already read.
    const PlanningCalendarText copy = texts.at(0);
    // Equal addresses prove that the list itself is shared; a second reading would give equal
    // items in a new buffer.
    QCOMPARE(copy.items().constData(), items.constData());
    QCOMPARE(first.value<QList<PlanningCalendarItem>>().constData(), items.constData());
}

void TestHttpParsers::malformedCalendarItems_data()
{
    QTest::addColumn<QByteArray>("calendar");
    QTest::newRow("trailing comma") << QByteArray(R"([{"id":1,"title":"a"},])");
    QTest::newRow("no comma") << QByteArray(R"([{"id":1} {"id":2}])");
    QTest::newRow("bad literal") << QByteArray(R"([{"id":1,"color":tru}])");
    QTest::newRow("bad number") << QByteArray(R"([{"id":1x,"title":"a"}])");
    QTest::newRow("not UTF-8") << QByteArray("[{\"id\":1,\"title\":\"\xff\"}]");
    QTest::newRow("missing colon") << QByteArray(R"([{"id" 1}])");
    QTest::newRow("bracket kinds crossed") << QByteArray(R"([{"id":1]})");
}

// Bars whose text is no JSON read as none; the page and the other rows' bars stand.
void TestHttpParsers::malformedCalendarItems()
{
    QFETCH(QByteArray, calendar);
    // There is no document to compare with here, unlike in the tests above: QJsonDocument would
    // refuse the whole body because of the one bad calendar. Expected values are therefore written
    // out.
    const QByteArray body = R"({"total":2,"items":[{"truck":"T1","calendarItems":)" + calendar
                            + R"(},{"truck":"T2","calendarItems":[{"id":7}]}]})";
    HttpTruckPlanningListResultParser parser(QStringList{"truck"});
    QJsonDocument page;
    parser.parseReply(body, page);
    // The total and the second row stand behind or beside the damage, so they show that it stays
    // within the first row's cell.
    QCOMPARE(parser.total, 2);
    QCOMPARE(parser.rows().size(), 2);
    QCOMPARE(parser.rows().at(0).value(0).toString(), QString("T1"));
    QCOMPARE(parser.rows().at(0).value(1).value<QList<PlanningCalendarItem>>(), QList<PlanningCalendarItem>());
    const auto other = parser.rows().at(1).value(1).value<QList<PlanningCalendarItem>>();
    QCOMPARE(other.size(), 1);
    QCOMPARE(other.first().id, 7u);
}

void TestHttpParsers::channels()
{
    HttpChannelResultParser parser;
    parser.parse(json(R"([{"id":4,"name":"Dispatch","type":"group","unreadMessagesCount":2,"extra":1,
        "lastMessage":{"createdDate":"2024-03-01T18:30:00Z","modifiedDate":"bad","type":"text","body":"Hi",
                       "chatChannelId":4,"id":99},
        "members":[{"id":1,"userId":10,"driverId":0,"name":"Ann"},{"id":2,"driverId":"x"}]}])"));
    // The columns are a fixed set and not discovered: extra is dropped, and lastActivity is there
    // although the reply lacks it. The two typed columns stand last, a position channelsFromBytes
    // relies on.
    QCOMPARE(parser.fields(), (QStringList{"createdDate", "id", "lastActivity", "lastReadMessageId", "name", "type",
                                           "unreadMessagesCount", "lastMessage", "members"}));
    const QVariantMap row = parser.first();
    QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("Dispatch"));
    const LastMessage last = row.value(QStringLiteral("lastMessage")).value<LastMessage>();
    QCOMPARE(last.createdDate, QDateTime(QDate(2024, 3, 1), QTime(18, 30), Qt::UTC));
    // Needed besides the comparison above, because two QDateTime values are equal when they name
    // the same moment, whatever zone they carry.
    QCOMPARE(last.createdDate.timeSpec(), Qt::UTC); // read as written, not moved to the company zone
    QVERIFY(!last.modifiedDate.isValid());
    QCOMPARE(last.body, QStringLiteral("Hi"));
    QCOMPARE(last.chatChannelId, 4);
    QCOMPARE(last.id, 99);
    const auto members = row.value(QStringLiteral("members")).value<QList<ChannelMember>>();
    QCOMPARE(members.size(), 2);
    QCOMPARE(members.at(0), (ChannelMember{1, 10, 0, QStringLiteral("Ann"), QByteArray()}));
    // The driver id "x" is no number and reads as 0, as does the missing user id; the missing name
    // stays an empty string.
    QCOMPARE(members.at(1), (ChannelMember{2, 0, 0, QString(), QByteArray()}));
    QVERIFY(QMetaType::fromName("ChannelListModel::LastMessage").isValid());
    QVERIFY(QMetaType::fromName("QList<MembersModel::ChannelMember>").isValid());
}

void TestHttpParsers::channelsFromBytes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("fromBytes"); // the rows come from the bytes, not from a document
    QTest::newRow("channels") << QByteArray(R"([{"createdDate":"2026-05-01T08:00:00.000Z","id":7,
        "lastActivity":"2026-05-04T12:00:00.000Z","lastReadMessageId":3,"name":"","type":"Channel",
        "unreadMessagesCount":2,"lastMessage":{"body":"Hi","chatChannelId":7,"createdDate":"2026-05-04T12:00:00.000Z",
        "id":70,"modifiedDate":null,"type":"Text"},"members":[{"id":1,"userId":10,"driverId":0,"name":"Ann"},
        {"id":2,"userId":0,"driverId":3,"name":"Bob","avatar":"x"}]},{"id":8,"name":"Yard","type":"DM",
        "lastMessage":{"body":"Ho","createdDate":"2026-05-04T12:00:01.250Z"},"members":[{"id":3,"name":"Ann"}]}])")
                              << true;
    // Covers an offset, no zone at all, February 30, hour 24, the year 0, minute 60 and a single
    // fraction digit, along with values that are no dates. All are to be read without a document
    // and still match it.
    QTest::newRow("dates") << QByteArray(R"([{"id":1,"lastMessage":{"createdDate":"2026-05-04T12:00:00+02:00",
        "modifiedDate":"2026-05-04T12:00:00.000"}},{"id":2,"lastMessage":{"createdDate":"2026-02-30T00:00:00.000Z",
        "modifiedDate":"2026-05-04T24:00:00.000Z"}},{"id":3,"lastMessage":{"createdDate":"2026-05-04T12:00:00Z",
        "modifiedDate":"x"}},{"id":4,"lastMessage":{"createdDate":"0000-01-01T00:00:00.000Z","modifiedDate":5}},
        {"id":5,"lastMessage":{"createdDate":"2026-05-04T12:60:00.000Z","modifiedDate":"2026-05-04T12:00:00.5Z"}}])")
                           << true;
    // Channel and message ids are signed, so the borders here are 2147483647 and -2147483648.
    // Whole numbers written as 5.0 or 1e3 are mixed with fractions, texts and other kinds; the
    // document's answer decides what each becomes.
    QTest::newRow("ids at and past 32 bits") << QByteArray(R"([{"id":4294967296,"lastMessage":{"id":2147483648,
        "chatChannelId":-2147483648},"members":[{"id":2147483647,"userId":-2147483649,"driverId":1e3},
        {"id":5.0,"userId":1.5,"driverId":"12"},{"id":-2147483648.0,"userId":-0,"driverId":9007199254740993},
        {"id":true,"userId":null,"driverId":[1]},{"id":2.5e9,"userId":1e-3,"driverId":-7.0e0}]}])")
                                             << true;
    QTest::newRow("numbers beyond 64 bits") << QByteArray(R"([{"id":1,"members":[{"id":99999999999999999999,
        "userId":-99999999999999999999}]}])")
                                            << false;
    QTest::newRow("escapes") << QByteArray(R"([{"id":1,"name":"say "hi"","lastMessage":{"body":"a
b",
        "type":"Text"},"members":[{"id":1,"name":"O\Brien"},{"id":2,"name":"Ann"}]}])")
                             << true;
    QTest::newRow("unicode escapes") << QByteArray(R"([{"id":1,"members":[{"id":1,"name":"Caf\u00e9"}]}])") << false;
    QTest::newRow("other kinds") << QByteArray(R"([{"id":1,"lastMessage":null,"members":"x"},{"id":2,
        "lastMessage":"text","members":{"id":1}},{"id":3,"lastMessage":[1],"members":[1,null,{"name":5},[]]},
        3,"text",null,{"id":4,"lastMessage":{"body":7,"type":{"a":[1,{"b":2}]}}}])")
                                 << true;
    QTest::newRow("keys missing") << QByteArray(R"([{"id":1},{}])") << true;
    // A repeated key sends the whole reply to the document. The three cases repeat it in a member,
    // in the last message and in the channel itself, since each level is an object of its own.
    QTest::newRow("member key twice") << QByteArray(R"([{"id":1,"members":[{"id":1,"name":"a","id":2}]}])") << false;
    QTest::newRow("message key twice") << QByteArray(R"([{"id":1,"lastMessage":{"body":"a","body":"b"}}])") << false;
    QTest::newRow("channel key twice") << QByteArray(R"([{"id":1,"members":[],"id":2}])") << false;
    // A lone channel outside an array is valid but is left to the document.
    QTest::newRow("one channel") << QByteArray(R"({"id":1,"members":[{"id":1,"name":"Ann"}]})") << false;
    QTest::newRow("no JSON") << QByteArray(R"([{"id":1,)") << false;
    QTest::newRow("spaces and texts beyond ASCII")
        << QByteArray(" [ { \"id\" : 1 , \"members\" : [ { \"name\" : \"Łódź – Köln\" , \"id\" : 2 } ] ,"
                      " \"lastMessage\" : { \"body\" : \"Grüße 👋\" } } ] ")
        << true;
    QTest::newRow("empty") << QByteArray("[]") << true;
}

// The channels read from the reply's bytes are the ones its document gives,
// dates with their zone.
void TestHttpParsers::channelsFromBytes()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, fromBytes);
    HttpChannelResultParser fromDocument;
    fromDocument.parse(QJsonDocument::fromJson(reply));
    HttpChannelResultParser direct;
    QJsonDocument document;
    direct.parseReply(reply, document);
    // The bytes' reading leaves no document behind.
    if (fromBytes)
        QVERIFY(document.isEmpty());
    QCOMPARE(direct.fields(), fromDocument.fields());
    QCOMPARE(direct.rows().size(), fromDocument.rows().size());
    // Equality of QDateTime alone would accept 12:00+02:00 for 10:00Z, and two invalid dates for
    // each other. Comparing the spec and the offset too makes sure a date keeps the zone it was
    // sent with.
    const auto sameDate = [](const QDateTime &a, const QDateTime &b) {
        return a == b && a.isValid() == b.isValid() && a.timeSpec() == b.timeSpec()
               && a.offsetFromUtc() == b.offsetFromUtc();
    };
    // The last two columns are the typed last message and members. The loop below covers the plain
    // ones before them, and the typed ones are taken out and compared by themselves.
    const qsizetype columns = fromDocument.fields().size();
    for (qsizetype row = 0; row < direct.rows().size(); ++row) {
        const QVariantList &read = direct.rows().at(row);
        const QVariantList &expected = fromDocument.rows().at(row);
        QCOMPARE(read.size(), columns);
        for (qsizetype column = 0; column < columns - 2; ++column) {
            // The type is checked first because comparing variants converts between number types
            // and would hide a difference.
            QCOMPARE(read.at(column).typeId(), expected.at(column).typeId());
            QCOMPARE(read.at(column), expected.at(column));
        }
        const auto message = read.at(columns - 2).value<LastMessage>();
        const auto expectedMessage = expected.at(columns - 2).value<LastMessage>();
        QCOMPARE(read.at(columns - 2).metaType(), QMetaType::fromType<LastMessage>());
        QCOMPARE(message, expectedMessage);
        QVERIFY2(sameDate(message.createdDate, expectedMessage.createdDate), qPrintable(QString::number(row)));
        QVERIFY2(sameDate(message.modifiedDate, expectedMessage.modifiedDate), qPrintable(QString::number(row)));
        QCOMPARE(read.at(columns - 1).metaType(), QMetaType::fromType<QList<ChannelMember>>());
        QCOMPARE(read.at(columns - 1).value<QList<ChannelMember>>(),
                 expected.at(columns - 1).value<QList<ChannelMember>>());
    }
}

void TestHttpParsers::results()
{
    // A failed result is never parsed and has no rows.
    auto *listParser = new HttpListResultParser;
    // The result takes the parser, but the pointer is kept so that its total can be looked at
    // afterwards.
    HttpResult failed(listParser, nullptr);
    failed.json = json(R"({"items":[{"a":1}],"total":1})");
    // The status and the error have to be set before parse, which goes by them.
    failed.status = 500;
    failed.error = QStringLiteral("Boom");
    failed.parse();
    QVERIFY(!failed.isSuccess());
    QCOMPARE(failed.errorString(), QStringLiteral("Boom"));
    QVERIFY(failed.firstRow().isEmpty());
    QVERIFY(failed.items().isEmpty());
    // The reply says 1, so a total still at 0 shows that the parser was not run at all, not merely
    // that its rows were withheld.
    QCOMPARE(listParser->total, 0);

    // A copy shares the rows and stays readable after its source is gone.
    auto source = std::make_unique<HttpResult>();
    source->json = json(R"([{"n":1},{"n":2},{"n":3}])");
    source->parse();
    QVERIFY(source->isSuccess());
    QCOMPARE(source->items().size(), 3);
    QCOMPARE(source->firstRow().value(QStringLiteral("n")).toInt(), 1);
    const HttpResult copy(*source);
    // Putting the result into a QVariant makes another copy, the way it travels through queued
    // signals and QSignalSpy.
    QVariant held = QVariant::fromValue(*source);
    source.reset();
    QCOMPARE(copy.items().size(), 3);
    // The copy shares the parser and with it the position of the walk: firstRow() on the source
    // had left it at row 0, so next() gives the second row.
    QCOMPARE(copy.parser->next().value(QStringLiteral("n")).toInt(), 2);
    QCOMPARE(held.value<HttpResult>().items().size(), 3);
    QCOMPARE(QMetaType::fromName("HttpResult").id(), HttpResult::metaTypeId());

    // A copy made from a result with a parent is a value of its own.
    QObject owner;
    auto *owned = new HttpResult(&owner);
    const HttpResult free(*owned);
    // The parent must not be copied along, or the copy's lifetime would be tied to an owner that
    // knows nothing of it.
    QCOMPARE(free.parent(), nullptr);
}

namespace {

// A parser whose row is changed in place after it was parsed.
class EditedParser : public HttpResultParser
{
public:
    // Writes into the first row directly and bypasses parse, so a row with that column must
    // already exist.
    void setCell(int column, const QVariant &value) { m_rows[0][column] = value; }
};

} // namespace

void TestHttpParsers::preparedFirstRow_data()
{
    QTest::addColumn<bool>("fromBody");
    QTest::newRow("body read with the result") << true;
    QTest::newRow("document given") << false;
}

void TestHttpParsers::preparedFirstRow()
{
    // A one-row reply's map is built with the parse; what it answers must stay
    // the rows as they are, whatever changes them afterwards.
    QFETCH(bool, fromBody);
    // Discovered columns come out sorted: driver.firstName, id, name, when. The renaming further
    // down depends on this order.
    const QByteArray body = R"({"id":7,"name":"Acme","when":"2026-03-02T10:00:00Z","driver":{"firstName":"Ann"}})";
    HttpResult result;
    if (fromBody)
        result.setJsonBody(body);
    else
        result.json = json(body.constData());
    result.parse();
    // This parser is fed directly, without a result around it, and serves as the reference for the
    // prepared one.
    HttpResultParser fresh;
    fresh.parse(json(body.constData()));
    QCOMPARE(result.firstRow(), fresh.first());
    QCOMPARE(result.parser->rowMap(0), fresh.rowMap(0));
    QCOMPARE(result.firstRow().value(QStringLiteral("driver.firstName")).toString(), QStringLiteral("Ann"));
    // Walking on from the first row still ends past it.
    QVERIFY(result.parser->next().isEmpty());

    // Other fields name the columns otherwise, prepared or not.
    const QStringList renamed{QStringLiteral("name"), QStringLiteral("id")};
    // New names are laid over the columns by position: name now stands for column 0, which holds
    // Ann, and id for column 1, which holds 7. A map prepared under the old names would still
    // answer Acme.
    result.parser->setFields(renamed);
    fresh.setFields(renamed);
    QCOMPARE(result.firstRow(), fresh.first());
    QCOMPARE(result.firstRow().value(QStringLiteral("name")).toString(), QStringLiteral("Ann"));

    // A second parse adds a row: the first row is read from the rows again.
    result.parser->prepareFirstRow();
    // A further parse adds to the rows instead of replacing them. The first row was prepared again
    // just before, so this checks that a prepared map does not outlive the change.
    result.parser->parse(json(R"({"id":8,"name":"Beta"})"));
    QCOMPARE(result.items().size(), 2);
    QCOMPARE(result.firstRow().value(QStringLiteral("id")).toInt(), 7);
    QCOMPARE(result.parser->next().value(QStringLiteral("id")).toInt(), 8);

    // A row changed in place after its map was prepared reads as changed.
    auto *edited = new EditedParser;
    HttpResult changed(edited, nullptr);
    changed.json = json(R"({"a":1,"b":2})");
    changed.parse();
    // Column 1 is b, as the keys are sorted. The map built by the parse still had 2 for it, so an
    // answer of 5 can only come from the row itself.
    edited->setCell(1, 5);
    QCOMPARE(changed.firstRow().value(QStringLiteral("b")).toInt(), 5);

    // A list of several rows is not prepared and reads as before.
    HttpResult list;
    list.json = json(R"([{"n":1},{"n":2}])");
    list.parse();
    QCOMPARE(list.firstRow().value(QStringLiteral("n")).toInt(), 1);
    QCOMPARE(list.parser->next().value(QStringLiteral("n")).toInt(), 2);
}

// Each chunk stands for one read from the network, and the cuts fall where they like. Expected
// items are written as "id" with its number, or as the action followed by its data in compact
// JSON.
void TestHttpParsers::eventBlocks_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QStringList>("items");

    const auto data = [](const char *json) { return QByteArray("data: ") + json + "\n\n"; };
    QTest::newRow("data block") << QByteArrayList{data(R"({"action":1121,"data":{}})")} << QStringList{"1121 {}"};
    QTest::newRow("id block") << QByteArrayList{"id: 42\n\n"} << QStringList{"id 42"};
    // An id that is no number still yields an item, with the number 0.
    QTest::newRow("bad id reads 0") << QByteArrayList{"id: x1\n\n"} << QStringList{"id 0"};
    QTest::newRow("split across reads")
        << QByteArrayList{"da", "ta: {\"action\":1100,", "\"data\":{\"id\":3}}\n", "\n"} << QStringList{"1100 {\"id\":3}"};
    // An empty line ends a block. With a single line break the block is still open, so nothing may
    // be delivered yet.
    QTest::newRow("unfinished block waits") << QByteArrayList{"data: {\"action\":1}\n"} << QStringList();
    QTest::newRow("id and data in one block")
        << QByteArrayList{"id: 7\ndata: {\"action\":1130,\"data\":{\"progress\":50}}\n\n"}
        << QStringList{"id 7", "1130 {\"progress\":50}"};
    // The id is delivered before the data even though it was sent after it, so a receiver can note
    // the id before it acts on the event.
    QTest::newRow("data first, then id")
        << QByteArrayList{"data: {\"action\":5}\nid: 8\n\n"} << QStringList{"id 8", "5 {}"};
    QTest::newRow("no blank after colon") << QByteArrayList{"data:{\"action\":2}\n\n"} << QStringList{"2 {}"};
    // Several data lines are joined into one payload. Neither of the two is JSON by itself, so
    // decoding line by line would lose the event.
    QTest::newRow("several data lines")
        << QByteArrayList{"data: {\"action\":3,\ndata: \"data\":{\"a\":1}}\n\n"} << QStringList{"3 {\"a\":1}"};
    // The first chunk ends between the CR and the LF of the empty line. The LF that opens the next
    // chunk belongs to that CR and must not count as a line of its own. The second block then ends
    // its lines with CR alone.
    QTest::newRow("CRLF and CR lines")
        << QByteArrayList{"id: 9\r\n\r", "\ndata: {\"action\":4}\r\r"} << QStringList{"id 9", "4 {}"};
    QTest::newRow("comments and other fields")
        << QByteArrayList{": keep-alive\n\nevent: x\nretry: 5\ndata: {\"action\":6}\n\n"} << QStringList{"6 {}"};
    // The message contains "data: " and a run of blanks. Only the field name at the start of the
    // line may be removed.
    QTest::newRow("payload kept as sent")
        << QByteArrayList{data(R"({"action":1100,"data":{"message":"data: a   b"}})")}
        << QStringList{"1100 {\"message\":\"data: a   b\"}"};
    // A payload that cannot be decoded yields no item, and the block after it must still come
    // through.
    QTest::newRow("not JSON is dropped") << QByteArrayList{"data: hello\n\n", data(R"({"action":1})")}
                                         << QStringList{"1 {}"};
    // Valid JSON that is not an object does yield an item, with action 0 and empty data, unlike
    // the text that is no JSON above.
    QTest::newRow("array reads as empty") << QByteArrayList{data("[1,2]")} << QStringList{"0 {}"};
    // The two bytes of é arrive in different reads. Bytes have to be collected before they are
    // decoded, because decoding each chunk by itself would turn both halves into replacement
    // characters.
    QTest::newRow("UTF-8 split inside a character")
        << QByteArrayList{"data: {\"action\":1,\"data\":{\"n\":\"\xC3", "\xA9\"}}\n\n"}
        << QStringList{QString::fromUtf8("1 {\"n\":\"\xC3\xA9\"}")};
}

void TestHttpParsers::eventBlocks()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QStringList, items);

    // One parser serves all chunks of a case, since it has to carry an unfinished block over from
    // one call of feed to the next.
    ServerEventParser parser;
    QStringList actual;
    for (const QByteArray &chunk : chunks) {
        for (const ServerEventParser::Item &item : parser.feed(chunk)) {
            if (item.kind == ServerEventParser::Item::Id)
                actual.append(QStringLiteral("id %1").arg(item.id));
            else
                actual.append(QStringLiteral("%1 %2").arg(item.action).arg(
                    QString::fromUtf8(QJsonDocument(item.data).toJson(QJsonDocument::Compact))));
        }
    }
    QCOMPARE(actual, items);
}

int main(int argc, char *argv[])
{
    // Set before the application object and before any date is handled, because the local zone is
    // looked up from this variable. The expected labels -05:00 and -04:00 come from it, whatever
    // zone the machine is in.
    qputenv("TZ", "America/New_York");
    QCoreApplication app(argc, argv);
    // The names are set before the tests run, as Qt builds the places for settings and data from
    // them.
    QCoreApplication::setApplicationName(QStringLiteral("Velquor TMS"));
    QCoreApplication::setOrganizationName(QStringLiteral("Oxmere"));
    TestHttpParsers test;
    // qExec returns the number of failed cases, so the process ends with 0 only if none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_httpparsers.moc"
