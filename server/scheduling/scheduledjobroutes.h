#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

class RequestContext;
class Router;

// Scheduled jobs of the settlements and invoicing pages (collection
// "scheduled-jobs"; "jobParams" holds {"ids", "companyId"}):
//   GET "scheduled-jobs/short-list?type&action": the latest jobs of one kind,
//   [{"id", "message", "scheduledDate", "status"}] with "status" as a number;
//   POST "scheduled-jobs" {"scheduledDate", "type", "action", "jobParams"} creates a
//   Scheduled job ("type" and "action" as numbers; a date more than 60 s past is a 400);
//   GET and PUT "scheduled-jobs/<id>" (only "scheduledDate" changes, never to the past);
//   DELETE "scheduled-jobs/<id>" (409 while items name the job);
//   POST "scheduled-jobs/<id>/add-items" and "remove-items" {"ids": [...]},
//   DELETE "scheduled-jobs/<id>/remove-item/<itemId>".
// A job that is no longer Scheduled cannot change (409). Added ids must be
// unscheduled items of the job's kind, company and tenant, removed ids items
// of the job (else 400); adding sets the items' "scheduledJobID", removing
// clears it. Enumerations are stored by key name.
class ScheduledJobRoutes
{
public:
    static void install(Router &router);
    // The number of a status key name ("Scheduled" gives 1), 0 for an unknown one.
    static int statusNumber(const QString &status);
    // The "items" text of a job of that type: a link to each item's record
    // ("<a href=\"/settlements/7\">Settlement 7</a>, ..."), empty without items.
    static QString itemLinks(const QString &type, const QList<qint64> &ids);
    // After a settlement is written: a settlement that names a "scheduledJobID"
    // joins that job's ids and "items" (and leaves the job it named before).
    static void settlementChanged(RequestContext &ctx, const QJsonObject &before, const QJsonObject &after);
};

} // namespace standin
