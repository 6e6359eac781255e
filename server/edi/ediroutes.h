#pragma once

#include "server/filters/sqlfragment.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>

namespace standin {

class CollectionCatalogue;
class RequestContext;
class Router;
struct FilterContext;

// Our own EDI partner: the company's partnerships, the tenders' stops, the
// partner's queue of tenders not yet fetched, and the routes that fetch them and
// read one tender as its partner last sent it.
class EdiRoutes
{
public:
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);

    // The tenders list's "status" item: the status tab (0 to 5) the client lists
    // under, or -1 before it has chosen one; anything else is refused (400). It
    // selects nothing by itself: the tab's conditions come with the list's search.
    static SqlFragment tenderListQuery(const FilterContext &context, const QUrlQuery &query);

    // The order an accepted tender becomes, with the tender's stops; `warnings`
    // gets one text per stop that could not be taken over. Returns the order's id.
    static qint64 makeOrder(RequestContext &ctx, const QJsonObject &tender, QJsonArray &warnings);

    // Before a provider account is written: its invoicing company must be one of the
    // caller's company, the url it sends an http or https address (400 otherwise).
    static void checkProviderWrite(RequestContext &ctx, const QJsonObject &before, const QJsonObject &body);
    // A provider that partnerships still go through stays (409).
    static void checkProviderDelete(RequestContext &ctx, const QJsonObject &provider);
};

} // namespace standin
