#pragma once

#include "server/http/response.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace standin {

class RequestContext;
class Router;

// The reports: "reports/summary" (a written summary of a report printed to PDF),
// the smart report's "reports/smart/prompt-suggestions" and "reports/smart" (a
// conversation per user and id), and addReport for the computed reports.
class ReportRoutes
{
public:
    using ReportWork = std::function<Response(RequestContext &, const QStringList &ids)>;

    static void install(Router &router);

    // GET and POST "reports/<name>", run as server jobs of the queue "reports".
    // The caller must hold rightKey; the work gets the listed ids: the "ids"
    // query items in order for a GET, the "ids" array of the JSON body for a
    // POST (a client sends more than 500 ids that way), and reports its steps
    // through RequestContext::reportProgress.
    static void addReport(Router &router, const QString &name, const QString &rightKey, ReportWork work);
    // The ids of a report request, as addReport hands them over; 400 when a
    // POST body's "ids" is not an array of texts or numbers.
    static QStringList reportIds(const RequestContext &ctx);
    // The rights of all reports; any of them lets a caller ask for a summary.
    static QStringList reportRights();
    // A report's pick list ("drivers/short-list" and the like): the list's own view
    // right, or the right of the report its "report" query item names ("charges",
    // "mileage", "tolls"); 403 otherwise.
    static void requirePickList(RequestContext &ctx, const QString &listPath);
};

} // namespace standin
