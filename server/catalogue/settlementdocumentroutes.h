#pragma once

#include "server/settlements/settlementrecord.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace standin {

class RequestContext;
class Router;

// What the settlement actions of the payee editors ask of the stand-in beyond the
// generic routes, for every payee kind (driver, carrier, staff user):
//   GET and HEAD "settlements/<id>/file": the settlement as a PDF document
//       ("Settlement_<id>.pdf"), made from the record and the items it holds when
//       asked, with Content-Disposition and Content-Length like other record media.
//   POST "settlements/<id>/update-email-sent-date" {}: stamps "emailSentDate"
//       with the current time; answers the settlement.
// Both are open to callers with the settlements' own right for the action or the
// payee collection's (view for the document, edit for the stamp), as the
// settlements tab of the payee's editor is.
class SettlementDocumentRoutes
{
public:
    static void install(Router &router);
    // The settlement document of a record (or of unsaved figures: an id of 0
    // titles it a preview), naming `payee`, with a line per item, on as many pages
    // as they take.
    // What the company's settlement switches show on a settlement's document (its
    // invoicing company's, the tenant's for the tenant-wide ones).
    static SettlementDocumentItems shownOn(RequestContext &ctx, const QJsonObject &settlement);
    static QByteArray pdf(const QJsonObject &settlement, const QString &payee,
                          const QList<SettlementRecord::Line> &lines = {}, const SettlementDocumentItems &shown = {});
};

} // namespace standin
