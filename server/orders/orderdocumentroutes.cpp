#include "server/orders/orderdocumentroutes.h"

#include "server/app/servercontext.h"
#include "server/attachments/attachmentroutes.h"
#include "server/catalogue/fleetcollections.h"
#include "server/http/apierror.h"
#include "server/http/requestcontext.h"
#include "server/http/response.h"
#include "server/http/router.h"
#include "server/jobs/jobcontext.h"
#include "server/jobs/jobmanager.h"
#include "server/media/mediastore.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/settings/companysettings.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrlQuery>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

const QString kMergeQueue = u"order-files"_s;

const CollectionSchema &schemaOf(RecordStore &store, const QString &path)
{
    return *store.catalogue().find(path);
}

// The order named by the path in the caller's tenant, for a holder of the action's right.
QJsonObject requireOrder(RequestContext &ctx, RightsGuard::Action action)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(store, u"orders"_s);
    RightsGuard::require(ctx.session, orders, action);
    const qint64 id = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> order = store.read(orders, RecordAccess::scope(ctx), id);
    if (!order)
        throw ApiError(404, u"There is no order %1."_s.arg(id));
    return *order;
}

RecordScope orderFilesScope(RequestContext &ctx, qint64 orderId)
{
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, orderId}};
    return scope;
}

QString mediaPath(qint64 orderId, qint64 fileId)
{
    return u"orders/%1/files/%2"_s.arg(orderId).arg(fileId);
}

// --- approval ---

Response setApproved(RequestContext &ctx, bool approved)
{
    RightsGuard::requireKey(ctx.session, u"orders_file_approve"_s, u"approve the files of orders"_s);
    const qint64 orderId = requireOrder(ctx, RightsGuard::Action::View).value(u"id"_s).toInteger();
    const qint64 fileId = ctx.idParam(u"fid"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = orderFilesScope(ctx, orderId);
    const CollectionSchema &files = schemaOf(store, u"files"_s);
    if (!store.exists(files, scope, fileId))
        throw ApiError(404, u"Order %1 has no file %2."_s.arg(orderId).arg(fileId));
    return Response::json(store.update(files, scope, fileId, {{u"approved"_s, approved}}, RecordAccess::author(ctx)));
}

// --- merge ---

bool isPicture(const OrderDocumentRoutes::MergePart &part)
{
    return part.contentType.startsWith(u"image/"_s);
}

bool isPdf(const OrderDocumentRoutes::MergePart &part)
{
    return part.contentType == u"application/pdf"_s || part.data.startsWith("%PDF-");
}

// A picture as a one-page PDF, scaled into a letter page with half-inch margins.
QByteArray pictureAsPdf(const OrderDocumentRoutes::MergePart &part)
{
    QImage image;
    if (!image.loadFromData(part.data))
        throw ApiError(422, u"The file \"%1\" is not a picture that can be read."_s.arg(part.name));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    QPainter painter(&writer);
    const QRect area = painter.viewport();
    const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), size), image);
    painter.end();
    return bytes;
}

Response startMerge(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    RightsGuard::requireKey(ctx.session, RightsGuard::attachmentKey(schemaOf(store, u"orders"_s), false),
                            u"view the files of orders"_s);
    const qint64 orderId = order.value(u"id"_s).toInteger();
    const QJsonObject body = ctx.jsonObject();
    const QJsonValue idsValue = body.value(u"ids"_s);
    if (!idsValue.isArray() || idsValue.toArray().isEmpty())
        throw ApiError(400, u"\"ids\" must be a list of the order's file ids."_s);
    QList<qint64> ids;
    for (const QJsonValue &value : idsValue.toArray()) {
        bool ok = false;
        const qint64 id = value.isDouble() ? value.toInteger() : value.toString().toLongLong(&ok);
        if ((!value.isDouble() && !ok) || id <= 0)
            throw ApiError(400, u"\"ids\" holds %1, which is no file id."_s.arg(value.toVariant().toString()));
        ids.append(id);
    }
    QString fileName = AttachmentRoutes::bareFileName(body.value(u"fileName"_s).toString()).section(u'.', 0, 0);
    if (fileName.isEmpty())
        fileName = u"order-%1"_s.arg(orderId);

    const RecordScope scope = orderFilesScope(ctx, orderId);
    const CollectionSchema &files = schemaOf(store, u"files"_s);
    QList<OrderDocumentRoutes::MergePart> parts;
    for (const qint64 id : std::as_const(ids)) {
        if (!store.exists(files, scope, id))
            throw ApiError(422, u"Order %1 has no file %2."_s.arg(orderId).arg(id));
        const std::optional<MediaStore::Item> item = ctx.server.media->get(ctx.session.tenant, mediaPath(orderId, id), u"file"_s);
        if (!item)
            throw ApiError(422, u"The file %1 of order %2 has no content."_s.arg(id).arg(orderId));
        OrderDocumentRoutes::MergePart part{item->fileName, item->contentType, item->data};
        if (!isPdf(part) && !isPicture(part))
            throw ApiError(422, u"The file \"%1\" is neither a PDF nor a picture and cannot be merged."_s.arg(part.name));
        parts.append(std::move(part));
    }

    const QJsonObject reference = ctx.server.jobs->start(kMergeQueue, ctx.session, [parts, fileName](JobContext &job) {
        try {
            const QByteArray pdf = OrderDocumentRoutes::mergeToPdf(parts, [&job](int percent) {
                job.reportProgress(percent);
                return !job.isCancelled();
            });
            if (job.isCancelled())
                return Response::message(409, u"The merge was cancelled."_s);
            Response answer = Response::raw(pdf, "application/pdf");
            answer.setHeader("Content-Disposition", Response::contentDisposition(fileName + u".pdf"_s));
            return answer;
        } catch (const ApiError &error) {
            return Response::error(error);
        }
    });
    return Response::json(reference, 202);
}

// --- generated documents ---

QString text(const QJsonObject &order, const QString &key)
{
    return order.value(key).toVariant().toString().toHtmlEscaped();
}

QString dateText(const QJsonObject &order, const QString &key)
{
    const QDateTime moment = QDateTime::fromString(order.value(key).toString(), Qt::ISODate);
    return moment.isValid() ? moment.toString(u"MM/dd/yyyy hh:mm"_s) : QString();
}

QString money(double value)
{
    return u"$"_s + QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', 2);
}

// The document as HTML from the order's stored values, every value escaped.
QString documentHtml(const QString &title, const QJsonObject &order)
{
    QString rows;
    const auto row = [&rows](const QString &label, const QString &value) {
        rows += u"<tr><td><b>%1</b></td><td>%2</td></tr>"_s.arg(label, value);
    };
    row(u"Order"_s, text(order, u"id"_s));
    row(u"Load number"_s, text(order, u"loadNumber"_s));
    row(u"Bill of lading"_s, text(order, u"bol"_s));
    row(u"Customer"_s, text(order, u"billCustomerName"_s));
    row(u"Pickup"_s, u"%1, %2, %3 %4"_s.arg(text(order, u"pickupName"_s), text(order, u"pickupCity"_s),
                                             text(order, u"pickupState"_s), dateText(order, u"shipperDateFrom"_s)));
    row(u"Delivery"_s, u"%1, %2, %3 %4"_s.arg(text(order, u"deliveryName"_s), text(order, u"deliveryCity"_s),
                                               text(order, u"deliveryState"_s), dateText(order, u"consigneeDateFrom"_s)));
    row(u"Commodity"_s, text(order, u"commodity"_s));
    row(u"Weight"_s, text(order, u"weight"_s));
    if (!order.value(u"carrierName"_s).toString().isEmpty())
        row(u"Carrier"_s, text(order, u"carrierName"_s));
    if (!order.value(u"driverName"_s).toString().isEmpty())
        row(u"Driver"_s, text(order, u"driverName"_s));
    row(u"Rate"_s, money(order.value(u"rate"_s).toDouble()));
    return u"<h2>%1</h2><table cellpadding=\"4\">%2</table>"_s.arg(title.toHtmlEscaped(), rows);
}

QByteArray documentPdf(const QString &title, const QJsonObject &order)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setTitle(title);
    QTextDocument document;
    document.setHtml(documentHtml(title, order));
    document.print(&writer);
    return bytes;
}

Response generateDocument(RequestContext &ctx, const QString &type, const QString &title, const QString &fileName)
{
    RecordStore &store = RecordAccess::store(ctx);
    // The invoice is the invoicing right's document; the others go with editing the order.
    const QJsonObject order = requireOrder(ctx, type == u"Invoice"_s ? RightsGuard::Action::View : RightsGuard::Action::Edit);
    if (type == u"Invoice"_s) {
        RightsGuard::requireKey(ctx.session, u"orders_invoice"_s, u"invoice orders"_s);
        // The invoice carries the number sent (the accounting package's), else the order's own.
        const QJsonValue sent = ctx.jsonObject().value(u"invoiceNumber"_s);
        if (!sent.isUndefined() && !sent.isNull() && !sent.isString())
            throw ApiError(400, u"\"invoiceNumber\" must be a text."_s);
        return Response::json(OrderDocumentRoutes::fileInvoice(ctx, order, sent.toString()));
    }
    const qint64 orderId = order.value(u"id"_s).toInteger();
    const QJsonObject created = AttachmentRoutes::addFile(ctx, schemaOf(store, u"orders"_s), orderId, fileName.arg(orderId),
                                                          documentPdf(title, order));
    return Response::json(store.update(schemaOf(store, u"files"_s), orderFilesScope(ctx, orderId),
                                       created.value(u"id"_s).toInteger(), {{u"type"_s, type}},
                                       RecordAccess::author(ctx)));
}

// --- message template ---

QString orderTemplate(RequestContext &ctx, const QJsonObject &order)
{
    const QString company = ctx.server.settings->companyValue(ctx.session.tenant, u"TemplateOrderPickup"_s);
    if (!company.trimmed().isEmpty())
        return company;
    RecordStore &store = RecordAccess::store(ctx);
    if (const qint64 group = order.value(u"orderGroupId"_s).toInteger(); group > 0) {
        RecordScope scope = RecordAccess::scope(ctx);
        const std::optional<QJsonObject> record = store.read(schemaOf(store, u"order-groups"_s), scope, group);
        const QString own = record ? record->value(u"orderPickupTemplate"_s).toString() : QString();
        if (!own.trimmed().isEmpty())
            return own;
    }
    return FleetCollections::orderMessageTemplate();
}

Response messageTemplate(RequestContext &ctx)
{
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    const QString flag = ctx.request.query().queryItemValue(u"sendPayUnit"_s).trimmed().toLower();
    const bool payUnit = flag == u"true"_s || flag == u"1"_s;
    const auto plain = [&order](const QString &key) { return order.value(key).toVariant().toString(); };
    const auto place = [&plain](const QString &prefix) {
        QStringList parts;
        for (const QString &key : {prefix + u"City"_s, prefix + u"State"_s, prefix + u"Zip"_s}) {
            if (!plain(key).isEmpty())
                parts.append(plain(key));
        }
        return parts.join(u", "_s);
    };
    const QString pay = payUnit ? money(order.value(u"payUnit"_s).toDouble()) : QString();
    QString message = orderTemplate(ctx, order);
    const QList<std::pair<QString, QString>> fills{
        {u"<LoadNumber>"_s, plain(u"loadNumber"_s)},
        {u"<OrderNumber>"_s, plain(u"id"_s)},
        {u"<PickupName>"_s, plain(u"pickupName"_s)},
        {u"<PickupAddress>"_s, place(u"pickup"_s)},
        {u"<PickupDate>"_s, dateText(order, u"shipperDateFrom"_s)},
        {u"<DeliveryName>"_s, plain(u"deliveryName"_s)},
        {u"<DeliveryAddress>"_s, place(u"delivery"_s)},
        {u"<DeliveryDate>"_s, dateText(order, u"consigneeDateFrom"_s)},
        {u"<PayUnit>"_s, pay},
    };
    const bool payPlaced = message.contains(u"<PayUnit>"_s);
    for (const auto &[placeholder, value] : fills)
        message.replace(placeholder, value);
    if (payUnit && !payPlaced)
        message += u" Pay: %1."_s.arg(pay);
    return Response::json(QJsonArray{QJsonObject{{u"message"_s, message}}});
}

// --- dispatch facts ---

QString hazMat(const QJsonObject &order)
{
    const QString key = order.value(u"hazMatType"_s).toString();
    return key.isEmpty() ? u"None"_s : key;
}

bool stillToDispatch(const QJsonObject &order)
{
    const QString status = order.value(u"status"_s).toString();
    return !order.value(u"dispatched"_s).toBool()
           && (status == u"Assigned"_s || status == u"1"_s || status == u"InProgress"_s || status == u"2"_s);
}

// The truck's previous order: the latest other order still to dispatch whose pickup
// comes before this one's.
std::optional<QJsonObject> previousOrder(RequestContext &ctx, const QJsonObject &order)
{
    const qint64 truck = order.value(u"truckId"_s).toInteger();
    if (truck <= 0)
        return std::nullopt;
    RecordStore &store = RecordAccess::store(ctx);
    const QDateTime pickup = QDateTime::fromString(order.value(u"shipperDateFrom"_s).toString(), Qt::ISODate);
    std::optional<QJsonObject> latest;
    QDateTime latestPickup;
    for (const QJsonObject &other :
         store.readByKey(schemaOf(store, u"orders"_s), RecordAccess::scope(ctx), u"truckId"_s, {truck})) {
        if (other.value(u"id"_s).toInteger() == order.value(u"id"_s).toInteger() || !stillToDispatch(other))
            continue;
        const QDateTime when = QDateTime::fromString(other.value(u"shipperDateFrom"_s).toString(), Qt::ISODate);
        if (pickup.isValid() && (!when.isValid() || when >= pickup))
            continue;
        if (!latest || when > latestPickup) {
            latest = other;
            latestPickup = when;
        }
    }
    return latest;
}

Response dispatchInfo(RequestContext &ctx)
{
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    const std::optional<QJsonObject> previous = previousOrder(ctx, order);
    const auto id = [&order](const QString &key) { return order.value(key).toInteger(); };
    QJsonObject row{{u"hazMatType"_s, hazMat(order)},
                    {u"driverId"_s, id(u"driverId"_s)},
                    {u"coDriverId"_s, id(u"coDriverId"_s)},
                    {u"carrierId"_s, id(u"carrierId"_s)},
                    {u"carrierDriver"_s, order.value(u"carrierDriver"_s).toString()},
                    {u"carrierDriverPhone"_s, order.value(u"carrierDriverPhone"_s).toString()},
                    {u"previousOrderId"_s, previous ? previous->value(u"id"_s).toInteger() : 0},
                    {u"previousOrderCarrierId"_s, previous ? previous->value(u"carrierId"_s).toInteger() : 0},
                    {u"previousHazMatType"_s, previous ? hazMat(*previous) : u"None"_s}};
    return Response::json(QJsonArray{row});
}

} // namespace

QByteArray OrderDocumentRoutes::mergeToPdf(const QList<MergePart> &parts, const std::function<bool(int)> &progress)
{
    // The sources stay open until the merged file is written: its pages refer to them.
    std::vector<std::unique_ptr<QPDF>> sources;
    std::vector<QByteArray> buffers;
    sources.reserve(parts.size());
    buffers.reserve(parts.size());
    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper target(merged);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const MergePart &part = parts.at(i);
        buffers.push_back(isPdf(part) ? part.data : pictureAsPdf(part));
        auto source = std::make_unique<QPDF>();
        try {
            source->processMemoryFile(part.name.toStdString().c_str(), buffers.back().constData(),
                                      size_t(buffers.back().size()));
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*source).getAllPages())
                target.addPage(page, false);
        } catch (const std::exception &) {
            throw ApiError(422, u"The file \"%1\" is not a PDF that can be read."_s.arg(part.name));
        }
        sources.push_back(std::move(source));
        if (!progress(int(90 * (i + 1) / parts.size())))
            return {};
    }
    QPDFWriter writer(merged);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

QJsonObject OrderDocumentRoutes::fileInvoice(RequestContext &ctx, const QJsonObject &order, const QString &invoiceNumber)
{
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 orderId = order.value(u"id"_s).toInteger();
    QString number = invoiceNumber.trimmed();
    if (number.isEmpty())
        number = order.value(u"invoiceNumber"_s).toString();
    if (number.isEmpty())
        number = QString::number(orderId);
    // The number is the client's text: no folder of it reaches the file name.
    const QString name = u"Invoice %1.pdf"_s.arg(QString(number).replace(u'/', u'-').replace(u'\\', u'-'));
    const QByteArray pdf = documentPdf(u"Invoice %1"_s.arg(number), order);
    QJsonObject file;
    store.transaction([&] {
        // An order has one invoice file: a new one (generated, updated, exported) takes the place of those before it.
        RecordScope invoices = orderFilesScope(ctx, orderId);
        invoices.fixed.append({u"type"_s, u"Invoice"_s});
        ListRequest all;
        all.fields = {u"id"_s};
        const CollectionSchema &orders = schemaOf(store, u"orders"_s);
        for (const QJsonValue &row : store.list(schemaOf(store, u"files"_s), invoices, all, false).items)
            AttachmentRoutes::removeFile(ctx, orders, orderId, row.toObject().value(u"id"_s).toInteger());
        // The invoicing right files the invoice: it is that right's document.
        const QJsonObject created = AttachmentRoutes::addFile(ctx, orders, orderId, name, pdf, true);
        file = store.update(schemaOf(store, u"files"_s), orderFilesScope(ctx, orderId), created.value(u"id"_s).toInteger(),
                            {{u"type"_s, u"Invoice"_s}}, RecordAccess::author(ctx));
    });
    return file;
}

void OrderDocumentRoutes::install(Router &router)
{
    router.post(u"orders/:id/files/:fid/approve"_s, [](RequestContext &ctx) { return setApproved(ctx, true); });
    router.post(u"orders/:id/files/:fid/reject"_s, [](RequestContext &ctx) { return setApproved(ctx, false); });
    router.post(u"orders/:id/files/merge"_s, [](RequestContext &ctx) { return startMerge(ctx); });
    router.post(u"orders/:id/rc-generate"_s, [](RequestContext &ctx) {
        return generateDocument(ctx, u"RC"_s, u"Rate Confirmation"_s, u"rate-confirmation-%1.pdf"_s);
    });
    router.post(u"orders/:id/bol-generate"_s, [](RequestContext &ctx) {
        return generateDocument(ctx, u"BOL"_s, u"Bill of Lading"_s, u"bill-of-lading-%1.pdf"_s);
    });
    // A resend of the same request files the invoice once.
    router.post(u"orders/:id/invoice-generate"_s, RecordAccess::idempotent([](RequestContext &ctx) {
        return generateDocument(ctx, u"Invoice"_s, u"Invoice"_s, QString());
    }));
    router.get(u"orders/:id/message-template"_s, [](RequestContext &ctx) { return messageTemplate(ctx); });
    router.get(u"orders/:id/stops/dispatch-info"_s, [](RequestContext &ctx) { return dispatchInfo(ctx); });
}

} // namespace standin
