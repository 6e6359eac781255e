/*
 * Sends list and export requests as GET calls whose query is built beforehand by static helpers. A
 * caller fills a QUrlQuery with those helpers, list() or exportList() adds the path, and
 * getWithQuery() encodes the query and passes the finished URL to get(). createResult() supplies
 * the object that parses the reply.
 */
#include "core/session/httplistrequest.h"

#include "core/network/httplistresultparser.h"
#include "core/session/httpfilterformatter.h"

#include <QFileInfo>

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// deleteLater leaves the deletion to the event loop, so dropping the last pointer inside one of
// the result's own signal handlers does not destroy it mid-call.
QSharedPointer<HttpResult> deferredResult(HttpResult *result)
{
    return QSharedPointer<HttpResult>(result, &QObject::deleteLater);
}

} // namespace

void HttpRequest::getWithQuery(const QUrl &url, const QUrlQuery &query)
{
    QUrl target = url;
    // Replaces any query already in url. Strict mode takes the text as already encoded and does
    // not repair stray percent signs.
    target.setQuery(encodedQuery(query), QUrl::StrictMode);
    get(target.toString(QUrl::FullyEncoded));
}

HttpListRequest::HttpListRequest(QObject *parent)
    : HttpRequest(parent)
{
}

QSharedPointer<HttpResult> HttpListRequest::createResult(QObject *)
{
    return deferredResult(new HttpResult(new HttpListResultParser, nullptr));
}

void HttpListRequest::list(const QString &path, const QUrlQuery &query)
{
    getWithQuery(QUrl(QStringLiteral("%1/list").arg(path)), query);
}

void HttpListRequest::exportList(const QString &path, const QString &fileType, const QString &fileName,
                                 const QUrlQuery &query)
{
    QUrlQuery withName = query;
    // baseName() stops at the first dot: "/tmp/report.v2.xlsx" gives "report".
    withName.addQueryItem(QStringLiteral("fileName"), QFileInfo(fileName).baseName());
    getWithQuery(QUrl(QStringLiteral("%1/list/export/%2").arg(path, fileType)), withName);
}

void HttpListRequest::setPage(QUrlQuery &query, int page, int limit)
{
    // A negative limit is sent as 0, the value allRowsQuery() uses; page goes out unchanged.
    query.addQueryItem(QStringLiteral("limit"), QString::number(qMax(limit, 0)));
    query.addQueryItem(QStringLiteral("page"), QString::number(page));
}

void HttpListRequest::setFields(QUrlQuery &query, const QStringList &fields)
{
    if (!fields.isEmpty())
        query.addQueryItem(QStringLiteral("fields"), fields.join(QLatin1Char(',')));
}

void HttpListRequest::setSearch(QUrlQuery &query, const QStringList &conditions)
{
    if (conditions.isEmpty())
        return;
    const QString search = conditions.size() == 1
        ? conditions.first()
        : HttpFilterFormatter::instance().formatCondition(HttpFilterFormatter::And, conditions);
    query.addQueryItem(QStringLiteral("search"), search);
}

void HttpListRequest::setSort(QUrlQuery &query, const QStringList &sortItems)
{
    if (!sortItems.isEmpty())
        query.addQueryItem(QStringLiteral("sort"), sortItems.join(QLatin1Char(',')));
}

void HttpListRequest::setSkipCount(QUrlQuery &query, bool skip)
{
    query.addQueryItem(QStringLiteral("skipCount"), flag(skip));
}

void HttpListRequest::setShowToolTipsAndColors(QUrlQuery &query, bool show)
{
    query.addQueryItem(QStringLiteral("showToolTipsAndColors"), flag(show));
}

void HttpListRequest::setDistinct(QUrlQuery &query, bool distinct)
{
    // Sent as 1 or 0, while skipCount and showToolTipsAndColors go through flag() as true or
    // false.
    query.addQueryItem(QStringLiteral("distinct"), distinct ? QStringLiteral("1") : QStringLiteral("0"));
}

void HttpListRequest::setIdName(QUrlQuery &query, const QString &name)
{
    query.addQueryItem(QStringLiteral("idName"), name);
}

QUrlQuery HttpListRequest::allRowsQuery(const QStringList &fields)
{
    QUrlQuery query;
    setFields(query, fields);
    // An empty list adds no item, so fields {"id", "name"} end up as fields=id,name,
    // skipCount=true, showToolTipsAndColors=false, limit=0, page=0.
    setSearch(query, {});
    setSort(query, {});
    setSkipCount(query, true);
    setShowToolTipsAndColors(query, false);
    setPage(query, 0, 0);
    return query;
}

QString HttpListRequest::sortItem(const QString &column, int order)
{
    // This form of arg() fills all places in one pass, so a "%2" inside a column name stays as it
    // is. An order other than 1, even -1, sorts ascending.
    return QStringLiteral("%1%2%3").arg(column, QStringLiteral("||"),
                                        order == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

#include "moc_httplistrequest.cpp"
