#pragma once

#include "server/records/recordscope.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

namespace standin {

class RequestContext;
class Router;
struct ServerContext;

// An order's paperwork and the texts that go out with it:
//   POST orders/:id/files/:fid/approve, .../reject   "orders_file_approve"
//   POST orders/:id/files/merge {"ids", "fileName"}    a server job (1130 progress)
//        answering one PDF "<fileName>.pdf" of the order's PDFs and pictures, in
//        the order of "ids"; 422 naming a file of any other kind
//   POST orders/:id/rc-generate, bol-generate, invoice-generate   a new order file
//        of type "RC", "BOL" or "Invoice" written from the order's data
//   GET  orders/:id/message-template?sendPayUnit=   [{"message"}]
//   GET  orders/:id/stops/dispatch-info   [{the dispatch window's facts}]
class OrderDocumentRoutes
{
public:
    static void install(Router &router);

    // One file of a merge: its name and bytes as stored.
    struct MergePart
    {
        QString name;
        QString contentType;
        QByteArray data;
    };
    // The parts as one PDF (pictures one to a page); progress gets 0..99 and
    // returns false to stop (an empty result then). Throws ApiError 422 for a
    // part that is neither a PDF nor a picture, or does not read as one.
    static QByteArray mergeToPdf(const QList<MergePart> &parts, const std::function<bool(int)> &progress);
    // The order's invoice as its customer receives it, made from the order's data read
    // in `scope`: "Invoice <number>.pdf", the number given, else the order's invoice
    // number, else its id.
    static MergePart invoiceDocument(const ServerContext &server, const RecordScope &scope, const QJsonObject &order,
                                     const QString &invoiceNumber = {});
    // Writes the order's invoice from its data as its one invoice file (type
    // "Invoice", named after `invoiceNumber`, else the order's, else its id), in
    // place of any it had; the file's record. The caller holds the invoicing right.
    static QJsonObject fileInvoice(RequestContext &ctx, const QJsonObject &order, const QString &invoiceNumber);
};

} // namespace standin
