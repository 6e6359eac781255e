#pragma once

#include "core/network/httprequest.h"

#include <QStringList>
#include <QUrlQuery>

// A request on a collection's list endpoint "<path>/list" (a page of rows with the
// total count, tool tips and colours) and on its export "<path>/list/export/<type>".
// The static helpers append the list query items in the order they are called.
class HttpListRequest : public HttpRequest
{
    Q_OBJECT

public:
    explicit HttpListRequest(QObject *parent = nullptr);

    // GET "<path>/list" with the query.
    void list(const QString &path, const QUrlQuery &query);
    // GET "<path>/list/export/<fileType>" with the query and "fileName", the base name
    // of fileName without folder and extension.
    void exportList(const QString &path, const QString &fileType, const QString &fileName, const QUrlQuery &query);

    static void setPage(QUrlQuery &query, int page, int limit);
    static void setFields(QUrlQuery &query, const QStringList &fields);
    // One condition as given; several combined with "$and".
    static void setSearch(QUrlQuery &query, const QStringList &conditions);
    static void setSort(QUrlQuery &query, const QStringList &sortItems);
    static void setSkipCount(QUrlQuery &query, bool skip);
    static void setShowToolTipsAndColors(QUrlQuery &query, bool show);
    static void setDistinct(QUrlQuery &query, bool distinct);
    static void setIdName(QUrlQuery &query, const QString &name);
    // Every row of a settings list with the given fields: no search, no sort, no
    // total, no tool tips or colours.
    static QUrlQuery allRowsQuery(const QStringList &fields);
    // "column||DESC" for order 1, else "column||ASC".
    static QString sortItem(const QString &column, int order);

protected:
    QSharedPointer<HttpResult> createResult(QObject *parent) override;
};
