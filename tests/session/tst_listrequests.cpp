/*
 * Checks how list requests write their parameters into a URL query and how replies come back as
 * results. The query builders run first on a bare QUrlQuery, with no network. The later cases send
 * requests to the fixture's server, which answers with a scripted reply and records the call in a
 * journal. They then compare both ends: the HttpResult the request finished with and, for list and
 * export, the query string the server received. One fixture serves the whole run, so init()
 * empties journal and scripts before each data row.
 */
#include "core/session/httplistrequest.h"
#include "core/network/httplistresultparser.h"
#include "core/session/httplistsearchrequest.h"
#include "core/network/httpmanager.h"
#include "core/session/httpfilterformatter.h"
#include "sessionfixture.h"

#include <QUrlQuery>

using Items = QList<QPair<QString, QString>>;
using QueryBuilder = std::function<void(QUrlQuery &)>;
// QVariant has to be able to hold the std::function, since addColumn() and QFETCH carry a builder
// through one. The macro must stand at global scope.
Q_DECLARE_METATYPE(QueryBuilder)

class ListRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void queryItems_data();
    void queryItems();
    void sortItem_data();
    void sortItem();
    void listSendsItemsInOrderEncodedOnce();
    void exportListNamesTheFile_data();
    void exportListNamesTheFile();
    void searchReplyIsPlainRows();

private:
    HttpResult waitFinished(HttpRequest &request);
    QJsonObject lastCall(const QString &path) const;

    // Later slots use it without a null check. That holds because Qt Test runs no test function
    // after a failed initTestCase().
    std::unique_ptr<SessionFixture> fixture;
};

void ListRequestsTest::initTestCase()
{
    fixture = std::make_unique<SessionFixture>();
    QVERIFY2(fixture->ready(), qPrintable(fixture->why()));
    HttpManager::instance()->setHost(fixture->server.host());
}

void ListRequestsTest::init()
{
    fixture->server.clearJournal();
    fixture->server.clearScripts();
}

// The spy is attached after the caller has started the request, so finished has to come from the
// event loop; a signal emitted inside the sending call would be lost and end in the timeout. On
// timeout the result carries a marker text in its error field, and the empty spy is not read.
HttpResult ListRequestsTest::waitFinished(HttpRequest &request)
{
    QSignalSpy spy(&request, &HttpRequest::finished);
    if (!spy.wait(15000)) {
        HttpResult none;
        none.error = QStringLiteral("<no finished>");
        return none;
    }
    return spy.constFirst().constFirst().value<HttpResult>();
}

QJsonObject ListRequestsTest::lastCall(const QString &path) const
{
    // With no matching call an empty object is returned, so a comparison fails on an empty query
    // instead of reaching into an empty array.
    const QJsonArray calls = fixture->server.journal(path, "GET");
    return calls.isEmpty() ? QJsonObject() : calls.last().toObject();
}

void ListRequestsTest::queryItems_data()
{
    QTest::addColumn<QueryBuilder>("build");
    QTest::addColumn<Items>("items");

    // A negative limit is written as 0, while the page number passes unchanged.
    QTest::newRow("page, negative limit") << QueryBuilder([](QUrlQuery &q) {
        HttpListRequest::setPage(q, 3, -5);
    }) << Items{{"limit", "0"}, {"page", "3"}};
    QTest::newRow("one condition unchanged") << QueryBuilder([](QUrlQuery &q) {
        HttpListRequest::setSearch(q, {R"({"a":{"$eq":1}})"});
    }) << Items{{"search", R"({"a":{"$eq":1}})"}};
    // A single condition stays as it is; two are wrapped into one $and array, in the order given.
    QTest::newRow("two conditions, $and") << QueryBuilder([](QUrlQuery &q) {
        HttpListRequest::setSearch(q, {R"({"a":{"$eq":1}})", R"({"b":{"$ne":2}})"});
    }) << Items{{"search", R"({"$and":[{"a":{"$eq":1}},{"b":{"$ne":2}}]})"}};
    QTest::newRow("empty lists add nothing") << QueryBuilder([](QUrlQuery &q) {
        HttpListRequest::setFields(q, {});
        HttpListRequest::setSort(q, {});
        HttpListRequest::setSearch(q, {});
    }) << Items{};
    // Unlike the empty lists above, an empty name still writes its key, with an empty value.
    QTest::newRow("empty idName kept") << QueryBuilder([](QUrlQuery &q) {
        HttpListRequest::setIdName(q, QString());
    }) << Items{{"idName", ""}};
    // QUrlQuery keeps insertion order and the list comparison depends on it, so the calls and the
    // expected items must stay in the same order. Switches differ in spelling: skipCount and
    // showToolTipsAndColors are true or false, distinct is 1 or 0.
    QTest::newRow("a table load, in call order") << QueryBuilder([](QUrlQuery &q) {
        HttpListRequest::setPage(q, 2, 50);
        HttpListRequest::setSkipCount(q, false);
        HttpListRequest::setFields(q, {"id", "customer.name"});
        HttpListRequest::setSort(q, {HttpListRequest::sortItem("id", 1), HttpListRequest::sortItem("name", 0)});
        HttpListRequest::setShowToolTipsAndColors(q, true);
        HttpListRequest::setIdName(q, "id");
        HttpListRequest::setDistinct(q, false);
    }) << Items{{"limit", "50"},  {"page", "2"},  {"skipCount", "false"},
                {"fields", "id,customer.name"}, {"sort", "id||DESC,name||ASC"},
                {"showToolTipsAndColors", "true"}, {"idName", "id"}, {"distinct", "0"}};
    QTest::newRow("switches on") << QueryBuilder([](QUrlQuery &q) {
        HttpListRequest::setSkipCount(q, true);
        HttpListRequest::setShowToolTipsAndColors(q, false);
        HttpListRequest::setDistinct(q, true);
    }) << Items{{"skipCount", "true"}, {"showToolTipsAndColors", "false"}, {"distinct", "1"}};
}

void ListRequestsTest::queryItems()
{
    QFETCH(QueryBuilder, build);
    QFETCH(Items, items);

    QUrlQuery query;
    build(query);
    // Decoded values are compared here; the encoded form is checked in
    // listSendsItemsInOrderEncodedOnce().
    QCOMPARE(query.queryItems(QUrl::FullyDecoded), items);
}

void ListRequestsTest::sortItem_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("item");
    QTest::newRow("descending") << 1 << "name||DESC";
    QTest::newRow("ascending") << 0 << "name||ASC";
    QTest::newRow("anything else ascending") << 7 << "name||ASC";
}

void ListRequestsTest::sortItem()
{
    QFETCH(int, order);
    QFETCH(QString, item);
    QCOMPARE(HttpListRequest::sortItem(QStringLiteral("name"), order), item);
}

void ListRequestsTest::listSendsItemsInOrderEncodedOnce()
{
    // The total of 41 differs from the two rows sent, so a total counted from the rows would be
    // noticed.
    fixture->server.script("GET", QStringLiteral("things/list"),
                           {scripted(200, QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 1}, {"name", "A"}},
                                                                           QJsonObject{{"id", 2}, {"name", "B"}}}},
                                                      {"total", 41}})});
    QUrlQuery query;
    HttpListRequest::setPage(query, 1, 2);
    HttpListRequest::setFields(query, {"id", "name"});
    HttpListRequest::setSearch(query, {HttpFilterFormatter::instance().formatColumnFilter(
        QStringLiteral("name"), HttpFilterFormatter::Equal, QStringLiteral("a+b & c%"))});

    HttpListRequest request;
    request.list(QStringLiteral("things"), query);
    const HttpResult result = waitFinished(request);
    QVERIFY2(result.isSuccess(), qPrintable(result.errorString()));
    QCOMPARE(result.items().size(), 2);
    auto *parser = qobject_cast<HttpListResultParser *>(result.parser);
    QVERIFY(parser);
    QCOMPARE(parser->total, 41);

    const QJsonObject call = lastCall(QStringLiteral("things/list"));
    // The text a+b & c% must arrive as a%2Bb%20%26%20c%25. A bare & would end the item, a bare +
    // could be read as a blank, and encoding twice would turn %2B into %252B.
    QCOMPARE(call.value("query").toString(),
             QStringLiteral("limit=2&page=1&fields=id%2Cname&search=%7B%22name%22%3A%7B%22%24eq%22%3A%22a%2Bb%20%26%20c%25%22%7D%7D"));
}

void ListRequestsTest::exportListNamesTheFile_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("sent");
    // The name is cut at its first dot, not its last: report.final.xlsx is sent as report.
    QTest::newRow("folder and extensions dropped") << "C:/out/report.final.xlsx" << "report";
    QTest::newRow("plain name") << "orders" << "orders";
    QTest::newRow("blank inside") << "/tmp/May report.csv" << "May%20report";
}

void ListRequestsTest::exportListNamesTheFile()
{
    QFETCH(QString, fileName);
    QFETCH(QString, sent);

    // The content travels in the script as base64 and must come back as the raw bytes. The header
    // names o.xlsx, which differs from the names sent, so result.fileName can be seen to come from
    // the reply.
    fixture->server.script("GET", QStringLiteral("orders/list/export/xlsx"),
                           {QJsonObject{{"status", 200}, {"bodyBase64", QString::fromLatin1(QByteArray("PK..").toBase64())},
                                        {"contentType", "application/octet-stream"},
                                        {"headers", QJsonObject{{"Content-Disposition", "attachment; filename=\"o.xlsx\""}}}}});
    QUrlQuery query;
    HttpListRequest::setPage(query, 0, 0);
    HttpListRequest request;
    request.exportList(QStringLiteral("orders"), QStringLiteral("xlsx"), fileName, query);
    const HttpResult result = waitFinished(request);
    QVERIFY2(result.isSuccess(), qPrintable(result.errorString()));
    QCOMPARE(result.data, QByteArray("PK.."));
    QCOMPARE(result.fileName, QStringLiteral("o.xlsx"));
    QCOMPARE(lastCall(QStringLiteral("orders/list/export/xlsx")).value("query").toString(),
             "limit=0&page=0&fileName=" + sent);
}

void ListRequestsTest::searchReplyIsPlainRows()
{
    QJsonArray rows;
    for (int i = 1; i <= 5; ++i)
        rows.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Row %1").arg(i)}});
    // The body is a bare array without an items key, and items() must still find the rows.
    fixture->server.script("GET", QStringLiteral("things/list/search"), {scripted(200, rows)});

    HttpListSearchRequest request;
    request.get(QStringLiteral("things/list/search"));
    const HttpResult result = waitFinished(request);
    QVERIFY2(result.isSuccess(), qPrintable(result.errorString()));
    QCOMPARE(result.items().size(), 5);
    QCOMPARE(result.firstRow().value("name").toString(), QStringLiteral("Row 1"));
    QVERIFY(!qobject_cast<HttpListResultParser *>(result.parser)); // no total with a plain array
}

QTEST_GUILESS_MAIN(ListRequestsTest)
#include "tst_listrequests.moc"
