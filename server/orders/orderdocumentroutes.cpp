/*
 * Produces and handles the documents of an order: it merges stored files into one PDF, renders
 * rate confirmations, bills of lading and invoices, sets approval, fills a message template and
 * reports dispatch facts. The request handlers load the order through requireOrder(). Rendering
 * goes from documentPdf() through documentHtml() to a builder per type, fed by a DocumentSource,
 * so it needs no request and invoiceDocument() can work from just a server and a scope. Merging is
 * split: startMerge() validates and loads the contents, then a job calls mergeToPdf().
 */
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
#include <QTimeZone>
#include <QUrlQuery>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace standin {

using namespace Qt::StringLiterals;

namespace {

// The one queue name under which startMerge() starts its jobs.
const QString kMergeQueue = u"order-files"_s;

// The path must name a declared collection, as the result of find() is dereferenced directly.
const CollectionSchema &schemaOf(RecordStore &store, const QString &path)
{
    return *store.catalogue().find(path);
}

// The order named by the path in the caller's tenant, for a holder of the action's right.
QJsonObject requireOrder(RequestContext &ctx, RightsGuard::Action action)
{
    // The right is checked before the read, so a caller without it is refused whether or not the
    // order exists.
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(store, u"orders"_s);
    RightsGuard::require(ctx.session, orders, action);
    const qint64 id = ctx.idParam(u"id"_s);
    const std::optional<QJsonObject> order = store.read(orders, RecordAccess::scope(ctx), id);
    if (!order)
        throw ApiError(404, u"There is no order %1."_s.arg(id));
    return *order;
}

// The files collection tells owners apart by table and id, so both must be fixed. A file id that
// belongs to another order, or to a record of another table with the same number, then doesn't
// match.
RecordScope orderFilesScope(RequestContext &ctx, qint64 orderId)
{
    RecordScope scope = RecordAccess::scope(ctx);
    scope.fixed = {{u"ownerTable"_s, u"orders"_s}, {u"ownerId"_s, orderId}};
    return scope;
}

// The key of a file's content in the media store, used with the kind "file". It must stay equal to
// the path under which the content was put, or startMerge() finds no content.
QString mediaPath(qint64 orderId, qint64 fileId)
{
    return u"orders/%1/files/%2"_s.arg(orderId).arg(fileId);
}

// --- approval ---

Response setApproved(RequestContext &ctx, bool approved)
{
    // Takes two rights: the approval key here and the right to view orders in requireOrder().
    RightsGuard::requireKey(ctx.session, u"orders_file_approve"_s, u"approve the files of orders"_s);
    const qint64 orderId = requireOrder(ctx, RightsGuard::Action::View).value(u"id"_s).toInteger();
    const qint64 fileId = ctx.idParam(u"fid"_s);
    RecordStore &store = RecordAccess::store(ctx);
    const RecordScope scope = orderFilesScope(ctx, orderId);
    const CollectionSchema &files = schemaOf(store, u"files"_s);
    if (!store.exists(files, scope, fileId))
        throw ApiError(404, u"Order %1 has no file %2."_s.arg(orderId).arg(fileId));
    // Rejecting stores approved as false on the same field, so a later approval simply overwrites
    // it.
    return Response::json(store.update(files, scope, fileId, {{u"approved"_s, approved}}, RecordAccess::author(ctx)));
}

// --- merge ---

bool isPicture(const OrderDocumentRoutes::MergePart &part)
{
    // Goes by the stored content type alone; whether the bytes really are a picture shows when
    // pictureAsPdf() decodes them.
    return part.contentType.startsWith(u"image/"_s);
}

// The leading bytes count as well as the type, so a PDF stored under some general content type can
// still be merged.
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
    // At 72 dots per inch one device unit is one point. Letter is 612 by 792 points, so margins of
    // 36 leave a viewport of 540 by 720.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    QPainter painter(&writer);
    const QRect area = painter.viewport();
    // Scales up as well as down: a 1000 by 2000 picture becomes 360 by 720, and a 100 by 100 one
    // grows to 540 by 540.
    const QSize size = image.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(area.topLeft(), size), image);
    // Ending the painter finishes the PDF. It has to happen before bytes is returned, or the copy
    // handed out would lack the end of the document.
    painter.end();
    return bytes;
}

// Everything that can be refused from the request or the stored files is refused here, while the
// client still waits for a direct answer. The job is left with the conversion and the merge
// itself.
Response startMerge(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    // Viewing the order isn't enough to read its files; the attachment right of the orders
    // collection is needed too.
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
        // Ids may come as 7 or "7". toInteger() gives 0 for a number with a fraction, so 1.5 is
        // refused by the test for positive ids.
        const qint64 id = value.isDouble() ? value.toInteger() : value.toString().toLongLong(&ok);
        if ((!value.isDouble() && !ok) || id <= 0)
            throw ApiError(400, u"\"ids\" holds %1, which is no file id."_s.arg(value.toVariant().toString()));
        // Order and repeats are kept: the pages follow the sequence of the ids, and an id sent
        // twice puts its file in twice.
        ids.append(id);
    }
    // Keeps what stands before the first dot, since ".pdf" is added later: "trip.v2.pdf" becomes
    // "trip". A name such as ".pdf" leaves nothing and falls back to the order's number, as in
    // "order-42".
    QString fileName = AttachmentRoutes::bareFileName(body.value(u"fileName"_s).toString()).section(u'.', 0, 0);
    if (fileName.isEmpty())
        fileName = u"order-%1"_s.arg(orderId);

    const RecordScope scope = orderFilesScope(ctx, orderId);
    const CollectionSchema &files = schemaOf(store, u"files"_s);
    QList<OrderDocumentRoutes::MergePart> parts;
    // All contents are held in memory at once from here until the job is done with them.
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

    // The parts and the name are captured by value because the job may run after this request and
    // its context are gone; ctx must not be captured.
    const QJsonObject reference = ctx.server.jobs->start(kMergeQueue, ctx.session, [parts, fileName](JobContext &job) {
        try {
            // The callback does two things: it passes the percentage on, and its false result
            // tells mergeToPdf() to stop once the job has been cancelled.
            const QByteArray pdf = OrderDocumentRoutes::mergeToPdf(parts, [&job](int percent) {
                job.reportProgress(percent);
                return !job.isCancelled();
            });
            // A stopped merge returns empty bytes, so this test has to come before the answer is
            // built, or an empty file would be sent as the PDF.
            if (job.isCancelled())
                return Response::message(409, u"The merge was cancelled."_s);
            Response answer = Response::raw(pdf, "application/pdf");
            answer.setHeader("Content-Disposition", Response::contentDisposition(fileName + u".pdf"_s));
            return answer;
        } catch (const ApiError &error) {
            // A part that can't be read becomes the job's answer with its own status and text
            // instead of an exception leaving the job.
            return Response::error(error);
        }
    });
    // The 202 says that work has started; the body is the job's reference, not the PDF.
    return Response::json(reference, 202);
}

// --- generated documents ---

QString plain(const QJsonObject &record, const QString &key)
{
    // Going through a variant turns numbers and flags into text as well, so 42 gives "42". An
    // absent or null value gives an empty text, which the callers read as not known.
    return record.value(key).toVariant().toString().trimmed();
}

// A place's zone by the service's number of it (4 Atlantic ... 15 Palau); invalid for 0.
QTimeZone numberedZone(int number)
{
    // A number without an entry, such as 12, gives an invalid zone just as 0 does, and the callers
    // then move on to their next choice.
    static const QHash<int, QByteArray> zones{
        {4, "America/Halifax"},    {5, "America/New_York"},  {6, "America/Chicago"},  {7, "America/Denver"},
        {8, "America/Los_Angeles"}, {9, "America/Anchorage"}, {10, "Pacific/Honolulu"}, {11, "Pacific/Pago_Pago"},
        {13, "Pacific/Kwajalein"}, {14, "Pacific/Guam"},      {15, "Pacific/Palau"}};
    const auto found = zones.constFind(number);
    return found == zones.constEnd() ? QTimeZone() : QTimeZone(found.value());
}

// A zone as an order names it: a zone id ("America/Chicago") or the short name the
// order page shows ("CT"); invalid for anything else.
QTimeZone namedZone(const QString &name)
{
    // The short names are matched with their case: "CT" is found here, while "ct" falls through
    // and is tried as a zone id.
    static const QHash<QString, int> shortNames{{u"AT"_s, 4},  {u"ET"_s, 5},   {u"CT"_s, 6},   {u"MT"_s, 7},
                                                {u"M"_s, 7},   {u"PT"_s, 8},   {u"AK"_s, 9},   {u"HST"_s, 10},
                                                {u"SST"_s, 11}, {u"MHT"_s, 13}, {u"ChST"_s, 14}, {u"PWT"_s, 15}};
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (const auto found = shortNames.constFind(trimmed); found != shortNames.constEnd())
        return numberedZone(found.value());
    // An id the time zone database doesn't know yields an invalid QTimeZone, so callers must test
    // isValid().
    return QTimeZone(trimmed.toUtf8());
}

QDateTime storedMoment(const QJsonValue &value)
{
    // Missing or unreadable text gives an invalid moment, which callers test for. A text without
    // an offset is parsed as local time; the step below keeps its clock digits and relabels them
    // as UTC, so 20:08 stays 20:08 and isn't shifted by the server's own zone.
    QDateTime moment = QDateTime::fromString(value.toString(), Qt::ISODate);
    // A stored time without an offset is UTC, as the store keeps every time.
    if (moment.isValid() && moment.timeSpec() == Qt::LocalTime)
        moment = QDateTime(moment.date(), moment.time(), QTimeZone::utc());
    return moment;
}

// The zone's name at that moment: its abbreviation ("CST", "EDT"), else its id.
QString zoneName(const QTimeZone &zone, const QDateTime &moment)
{
    const QString abbreviation = zone.abbreviation(moment);
    // Some zones have no letters for an abbreviation and report an offset such as "+09"; the zone
    // id says more than that.
    if (abbreviation.isEmpty() || abbreviation.startsWith(u'+') || abbreviation.startsWith(u'-'))
        return QString::fromUtf8(zone.id());
    return abbreviation;
}

// A stored moment as the wall clock of the place's zone, the zone named ("12/17/2026 14:08 CST").
QString dateText(const QJsonValue &value, const QTimeZone &zone)
{
    const QDateTime moment = storedMoment(value);
    if (!moment.isValid())
        return {};
    // 2026-12-17T20:08Z in America/Chicago, six hours behind in winter, gives "12/17/2026 14:08
    // CST".
    return moment.toTimeZone(zone).toString(u"MM/dd/yyyy hh:mm"_s) + u' ' + zoneName(zone, moment);
}

// A time window in the place's zone: "12/17/2026 14:08 - 16:08 CST", the end's date
// written only when it is another day.
QString windowText(const QJsonValue &fromValue, const QJsonValue &toValue, const QTimeZone &zone)
{
    const QDateTime from = storedMoment(fromValue);
    const QDateTime to = storedMoment(toValue);
    // With just an end, the end stands alone as a single time; with neither, the window is empty
    // and factsTable() can leave the row out.
    if (!from.isValid())
        return to.isValid() ? dateText(toValue, zone) : QString();
    const QDateTime start = from.toTimeZone(zone);
    QString window = start.toString(u"MM/dd/yyyy hh:mm"_s);
    // An end equal to the start adds nothing, so a fixed appointment prints as one time and not as
    // "14:08 - 14:08".
    if (to.isValid() && to != from) {
        const QDateTime end = to.toTimeZone(zone);
        // The days are compared in the place's zone, not in UTC: 20:08Z to 04:00Z the next day is
        // 14:08 to 22:00 on one day in Chicago, so the end's date is left out.
        window += u" - "_s + end.toString(end.date() == start.date() ? u"hh:mm"_s : u"MM/dd/yyyy hh:mm"_s);
    }
    // The zone is named once, as it is called at the window's start.
    return window + u' ' + zoneName(zone, from);
}

// Fixed to US English whatever the server's locale, so 1234.5 gives "$1,234.50".
QString money(double value)
{
    return u"$"_s + QLocale(QLocale::English, QLocale::UnitedStates).toString(value, 'f', 2);
}

// Rounds to two decimals, so 10.456 becomes 10.46. The invoice rounds each amount before adding
// it, which keeps the printed lines and the printed total in agreement.
double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// What a document is made from: the server's records and settings read in a scope,
// a request's or, for a document a job sends, the tenant's.
struct DocumentSource
{
    // A reference, so the server context must outlive the source; the scope beside it is a copy of
    // its own.
    const ServerContext &server;
    RecordScope scope;
};

DocumentSource sourceOf(RequestContext &ctx)
{
    return {ctx.server, RecordAccess::scope(ctx)};
}

std::optional<QJsonObject> relatedRecord(const DocumentSource &ctx, const QString &collection, const QJsonValue &id)
{
    // Ids are stored as numbers or as text, and both are taken. Null, an absent key or other text
    // becomes 0 and ends below without a read.
    const qint64 key = id.isDouble() ? id.toInteger() : id.toString().toLongLong();
    if (key <= 0)
        return std::nullopt;
    RecordStore &store = *ctx.server.records;
    return store.read(schemaOf(store, collection), ctx.scope, key);
}

// The name of the record the order names by id ("billCustomerId"), else the name the
// order carries, for a record gone.
QString relatedName(const DocumentSource &ctx, const QJsonObject &order, const QString &collection, const QString &idKey,
                    const QString &nameKey, const QString &storedKey)
{
    // A related record whose name is blank is treated like one that is gone: the name stored on
    // the order under storedKey is used for both.
    if (const std::optional<QJsonObject> record = relatedRecord(ctx, collection, order.value(idKey))) {
        // An empty nameKey marks a person, whose name is put together from first and last name;
        // the outer trim removes the blank left when one of them is missing.
        const QString name = nameKey.isEmpty() ? (plain(*record, u"firstName"_s) + u' ' + plain(*record, u"lastName"_s)).trimmed()
                                               : plain(*record, nameKey);
        if (!name.isEmpty())
            return name;
    }
    return plain(order, storedKey);
}

// "street, city, state zip" of what is known.
QString addressLine(const QString &street, const QString &city, const QString &state, const QString &zip)
{
    // State and zip are joined by a blank first, so that the commas fall only between street, city
    // and region: "Dallas", "TX", "75201" gives "Dallas, TX 75201", and a missing zip gives
    // "Dallas, TX".
    const QString region = QStringList{state, zip}.join(u' ').trimmed();
    QStringList parts;
    for (const QString &part : {street, city, region}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(u", "_s);
}

// A preference of the tenant, or of the order's invoicing company (falling back to the tenant's).
QString preference(const DocumentSource &ctx, const QString &name, qint64 companyId = 0)
{
    // Trimmed, so a preference holding nothing but blanks counts as not set in the tests for empty
    // text.
    return ctx.server.settings->companyValue(ctx.scope.tenant, name, companyId).trimmed();
}

bool preferenceFlag(const DocumentSource &ctx, const QString &name, qint64 companyId)
{
    // Only a non-zero whole number switches a flag on; "", "0" and a word such as "true" all give
    // false.
    return preference(ctx, name, companyId).toInt() != 0;
}

// A text typed in the preferences as a paragraph: escaped, its lines kept.
QString paragraph(const QString &text)
{
    // Escaping comes before the line breaks are put in. The other way round, the inserted br tags
    // would be escaped and printed as text.
    return text.isEmpty() ? QString() : u"<p>%1</p>"_s.arg(text.toHtmlEscaped().replace(u'\n', u"<br>"_s));
}

QString section(const QString &heading, const QString &text)
{
    // Without a text the heading is left out too, so an unset preference leaves no empty section
    // behind.
    return text.isEmpty() ? QString() : u"<h3>%1</h3>"_s.arg(heading.toHtmlEscaped()) + paragraph(text);
}

// An image the invoicing company keeps for its documents ("company-logo",
// "invoice-logo", "direct-invoice-logo"), fitted into a box of that size; nothing
// when the company has none.
QString companyImage(const DocumentSource &ctx, qint64 companyId, const QString &kind, const QSize &box)
{
    // An order without an invoicing company has id 0 here, and a server may run without a media
    // store; both simply give a document without the image.
    if (companyId <= 0 || !ctx.server.media)
        return {};
    const std::optional<MediaStore::Item> item =
        ctx.server.media->get(ctx.scope.tenant, u"companies/%1/config-files/%2"_s.arg(companyId).arg(kind), u"file"_s);
    QImage image;
    // Decoding serves as the test that the bytes are a picture and gives its size; what goes into
    // the page is the stored bytes, not a re-encoded image.
    if (!item || !image.loadFromData(item->data))
        return {};
    QSize size = image.size();
    // Pictures are shrunk but not enlarged: in a box of 240 by 80, one of 480 by 80 becomes 240 by
    // 40, while one of 100 by 50 keeps its size.
    if (size.width() > box.width() || size.height() > box.height())
        size.scale(box, Qt::KeepAspectRatio);
    return u"<p><img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\"></p>"_s.arg(
        QString::fromLatin1(item->data.toBase64()), QString::number(size.width()), QString::number(size.height()));
}

QString companyLogo(const DocumentSource &ctx, const QJsonObject &order)
{
    return companyImage(ctx, order.value(u"invoicingCompanyId"_s).toInteger(), u"company-logo"_s, QSize(240, 80));
}

// Who issues a document: a name, its address and contacts, one line each.
struct Issuer
{
    QString name;
    QString address;
    QString phone;
    QString fax;
    QString email;

    // The fields hold plain text and are escaped here, so callers must not escape them first.
    // Unknown lines are left out with their labels, and an issuer with no data gives no paragraph
    // at all.
    QString html() const
    {
        QStringList lines;
        if (!name.isEmpty())
            lines.append(u"<b>%1</b>"_s.arg(name.toHtmlEscaped()));
        for (const auto &[label, value] : {std::pair{u""_s, address}, std::pair{u"Phone: "_s, phone},
                                           std::pair{u"Fax: "_s, fax}, std::pair{u"Email: "_s, email}}) {
            if (!value.isEmpty())
                lines.append((label + value).toHtmlEscaped());
        }
        return lines.isEmpty() ? QString() : u"<p>%1</p>"_s.arg(lines.join(u"<br>"_s));
    }
};

// An accessorial type's key as words: "AdditionalStops" is "Additional Stops", "TONU" stays.
QString typeWords(const QString &key)
{
    QString words;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        // A capital starts a word after a small letter, or when it ends a run of capitals and a
        // small letter follows: "TONUFee" becomes "TONU Fee", with the break before F and none
        // inside TONU.
        const bool wordStart = i > 0 && c.isUpper()
                               && (key.at(i - 1).isLower() || (i + 1 < key.size() && key.at(i + 1).isLower()));
        if (wordStart)
            words += u' ';
        words += c;
    }
    return words;
}

// The load's weight with its thousands grouped, as stored when it is no number.
QString weightText(const QJsonObject &order)
{
    const QJsonValue weight = order.value(u"weight"_s);
    return weight.isDouble() ? QLocale(QLocale::English, QLocale::UnitedStates).toString(weight.toInteger())
                             : plain(order, u"weight"_s);
}

// One stop of a document as the dock sees it, every text plain.
struct DocumentStop
{
    QString type;
    QString name;
    QString address;
    QString window;
    // Ready to print, with the label included where there is one, such as "PU# 123".
    QStringList numbers;
    // Holds each distinct text once, in the order in which documentStops() met it.
    QStringList notes;
};

// The zone of an order's stop: its place's, else the one the order names for that
// end, else the company's.
QTimeZone stopZone(const DocumentSource &ctx, const std::optional<QJsonObject> &place, const QString &orderZone)
{
    // A place without a usable zone number doesn't end the search; the zone named by the order is
    // tried next.
    if (place) {
        const QTimeZone own = numberedZone(place->value(u"timeZone"_s).toInt());
        if (own.isValid())
            return own;
    }
    const QTimeZone named = namedZone(orderZone);
    // The last resort is the zone of the scope, so the result is invalid only if that one is.
    return named.isValid() ? named : ctx.scope.zone;
}

// The zone of the order's pickup ("pickup") or delivery ("delivery").
QTimeZone endZone(const DocumentSource &ctx, const QJsonObject &order, const QString &end)
{
    // The end is used as a prefix of the order's keys: "pickup" reads pickupLocationId and
    // pickupTimeZone.
    return stopZone(ctx, relatedRecord(ctx, u"locations"_s, order.value(end + u"LocationId"_s)),
                    plain(order, end + u"TimeZone"_s));
}

// The order's pickup or delivery as a stop, from the order's own fields and its place.
DocumentStop orderEnd(const DocumentSource &ctx, const QJsonObject &order, const QString &end)
{
    const bool pickup = end == u"pickup"_s;
    const std::optional<QJsonObject> place = relatedRecord(ctx, u"locations"_s, order.value(end + u"LocationId"_s));
    // Each field falls back by itself: for "city" at the pickup, the place's city if it has one,
    // else the order's pickupCity. One address can therefore draw on both.
    const auto field = [&](const QString &key) {
        const QString own = place ? plain(*place, key) : QString();
        return own.isEmpty() ? plain(order, end + key.at(0).toUpper() + key.mid(1)) : own;
    };
    DocumentStop stop;
    stop.type = pickup ? u"Pickup"_s : u"Delivery"_s;
    stop.name = field(u"name"_s);
    // The street comes from the place alone; without a place the address starts with the city.
    stop.address = addressLine(place ? plain(*place, u"address"_s) : QString(), field(u"city"_s), field(u"state"_s),
                               field(u"zip"_s));
    // The order names the dates after the parties, not the ends: the pickup window is in
    // shipperDateFrom and shipperDateTo, the delivery's in the consignee fields.
    const QString prefix = pickup ? u"shipperDate"_s : u"consigneeDate"_s;
    stop.window = windowText(order.value(prefix + u"From"_s), order.value(prefix + u"To"_s),
                             endZone(ctx, order, end));
    return stop;
}

// The order's stops in route order, each with its place, window, numbers and notes;
// an order without stops has its pickup and delivery.
QList<DocumentStop> documentStops(const DocumentSource &ctx, const QJsonObject &order)
{
    // Sorts the stored stops, decides which of them stand for the order's pickup and delivery,
    // then turns each into plain text. The two positions have to be known before the main loop,
    // because both the numbers and the fallback time zone hang on them.
    RecordStore &store = *ctx.server.records;
    QList<QJsonObject> stored = store.readByKey(schemaOf(store, u"order-stops"_s), ctx.scope,
                                                u"orderId"_s, {order.value(u"id"_s).toInteger()});
    // Stops with the same priority follow their ids, so a document printed twice lists them alike.
    std::stable_sort(stored.begin(), stored.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const qint64 left = a.value(u"priority"_s).toInteger();
        const qint64 right = b.value(u"priority"_s).toInteger();
        return left != right ? left < right : a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    if (stored.isEmpty()) {
        DocumentStop pickup = orderEnd(ctx, order, u"pickup"_s);
        DocumentStop delivery = orderEnd(ctx, order, u"delivery"_s);
        if (!plain(order, u"pickupNumber"_s).isEmpty())
            pickup.numbers.append(u"PU# "_s + plain(order, u"pickupNumber"_s));
        if (!plain(order, u"deliveryNumber"_s).isEmpty())
            delivery.numbers.append(u"DL# "_s + plain(order, u"deliveryNumber"_s));
        return {pickup, delivery};
    }

    // The order's pickup and delivery numbers go with the stops at its pickup and
    // delivery places (the first and the last stop when no stop is there).
    const qint64 pickupPlace = plain(order, u"pickupLocationId"_s).toLongLong();
    const qint64 deliveryPlace = plain(order, u"deliveryLocationId"_s).toLongLong();
    // These defaults hold when neither search below finds a stop at the place.
    qsizetype pickupAt = 0;
    qsizetype deliveryAt = stored.size() - 1;
    // The pickup is searched from the front and the delivery from the back. On a round trip over
    // places 7, 3, 7 with both ends at 7, the pickup is stop 0 and the delivery stop 2.
    for (qsizetype i = 0; i < stored.size(); ++i) {
        if (stored.at(i).value(u"locationId"_s).toInteger() == pickupPlace) {
            pickupAt = i;
            break;
        }
    }
    for (qsizetype i = stored.size() - 1; i >= 0; --i) {
        if (stored.at(i).value(u"locationId"_s).toInteger() == deliveryPlace) {
            deliveryAt = i;
            break;
        }
    }

    QList<DocumentStop> stops;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QJsonObject &record = stored.at(i);
        // Each stop reads its own location record; a stop whose place can't be read is printed
        // from the fields it carries itself.
        const std::optional<QJsonObject> place = relatedRecord(ctx, u"locations"_s, record.value(u"locationId"_s));
        const QString key = plain(record, u"type"_s);
        DocumentStop stop;
        // The two types of the order's own ends get short names; other keys are split into words.
        stop.type = key == u"OrderPickup"_s ? u"Pickup"_s : key == u"OrderDelivery"_s ? u"Delivery"_s : typeWords(key);
        // For the name the place's record comes first and the stop's own text second.
        stop.name = place && !plain(*place, u"name"_s).isEmpty() ? plain(*place, u"name"_s) : plain(record, u"locationName"_s);
        // For the street it is the reverse: what was entered on the stop wins over the place's
        // address.
        const QString street = plain(record, u"address"_s).isEmpty() && place ? plain(*place, u"address"_s)
                                                                             : plain(record, u"address"_s);
        // City, state and zip are taken from the place, so without one the stop's address text has
        // to stand for the whole address.
        stop.address = place ? addressLine(street, plain(*place, u"city"_s), plain(*place, u"state"_s), plain(*place, u"zip"_s))
                             : street;
        // Only the two matched stops may use a zone named by the order; the others pass an empty
        // name and get their place's zone or the company's. With a single stop both positions are
        // 0 and the pickup's zone is the one passed.
        const QString orderZone = i == pickupAt ? plain(order, u"pickupTimeZone"_s)
                                  : i == deliveryAt ? plain(order, u"deliveryTimeZone"_s) : QString();
        stop.window = windowText(record.value(u"scheduledDateFrom"_s), record.value(u"scheduledDateTo"_s),
                                 stopZone(ctx, place, orderZone));
        // Two separate tests and no else: a lone stop is both pickup and delivery and carries both
        // numbers.
        if (i == pickupAt && !plain(order, u"pickupNumber"_s).isEmpty())
            stop.numbers.append(u"PU# "_s + plain(order, u"pickupNumber"_s));
        if (i == deliveryAt && !plain(order, u"deliveryNumber"_s).isEmpty())
            stop.numbers.append(u"DL# "_s + plain(order, u"deliveryNumber"_s));
        if (!plain(record, u"stopNumber"_s).isEmpty())
            stop.numbers.append(plain(record, u"stopNumber"_s));
        // The same remark is often held by the stop and by its place, so a text already listed is
        // not added again.
        for (const QString &note : {plain(record, u"comments"_s), plain(record, u"additionalDetails"_s),
                                    place ? plain(*place, u"comments"_s) : QString()}) {
            if (!note.isEmpty() && !stop.notes.contains(note))
                stop.notes.append(note);
        }
        stops.append(stop);
    }
    return stops;
}

// Label and value rows; the values are escaped here, empty ones left out.
QString factsTable(const QList<std::pair<QString, QString>> &facts)
{
    QString rows;
    for (const auto &[label, value] : facts) {
        // The label goes in as it is and must therefore be a literal of the program; the value is
        // escaped. Passing both to one arg() call fills them in a single pass, so a "%1" inside a
        // value is left alone.
        if (!value.trimmed().isEmpty())
            rows += u"<tr><td><b>%1</b></td><td>%2</td></tr>"_s.arg(label, value.toHtmlEscaped());
    }
    return u"<table cellpadding=\"4\">%1</table>"_s.arg(rows);
}

// The flag governs both the heading cells and the row cells, and the two must change together or
// the columns no longer line up.
QString stopsTable(const QList<DocumentStop> &stops, bool withNumbers)
{
    QString rows = u"<tr><th>#</th><th>Stop</th><th>Place</th><th>Window</th>"_s
                   + (withNumbers ? u"<th>Numbers</th><th>Notes</th>"_s : QString()) + u"</tr>"_s;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        const DocumentStop &stop = stops.at(i);
        // Name and address are escaped one by one and the br between them is markup, so the
        // address starts on its own line.
        rows += u"<tr><td>%1</td><td>%2</td><td>%3<br>%4</td><td>%5</td>"_s.arg(
            QString::number(i + 1), stop.type.toHtmlEscaped(), stop.name.toHtmlEscaped(), stop.address.toHtmlEscaped(),
            stop.window.toHtmlEscaped());
        if (withNumbers) {
            rows += u"<td>%1</td><td>%2</td>"_s.arg(stop.numbers.join(u", "_s).toHtmlEscaped(),
                                                    stop.notes.join(u"; "_s).toHtmlEscaped());
        }
        rows += u"</tr>"_s;
    }
    return u"<h3>Stops</h3><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">%1</table>"_s.arg(rows);
}

QString titleHtml(const QString &title)
{
    return u"<h2>%1</h2>"_s.arg(title.toHtmlEscaped());
}

// The driver and truck that run the load: the carrier's where the order names them,
// else the company's.
std::pair<QString, QString> driverAndTruck(const DocumentSource &ctx, const QJsonObject &order)
{
    // Driver and truck are settled separately: an order with a carrier driver but no carrier truck
    // shows that driver beside the company's truck.
    QString driver = plain(order, u"carrierDriver"_s);
    // The empty name key asks relatedName() for first and last name.
    if (driver.isEmpty())
        driver = relatedName(ctx, order, u"drivers"_s, u"driverId"_s, QString(), u"driverName"_s);
    QString truck = plain(order, u"carrierTruck"_s);
    if (truck.isEmpty())
        truck = relatedName(ctx, order, u"trucks"_s, u"truckId"_s, u"unitNumber"_s, u"truckUnitNumber"_s);
    return {driver, truck};
}

// The carrier's rate confirmation: the load, every stop it calls at and what the
// carrier is paid for it (the order's gross pay, never the customer's rate).
QString rateConfirmationHtml(const DocumentSource &ctx, const QString &title, const QJsonObject &order)
{
    const auto [driver, truck] = driverAndTruck(ctx, order);
    // Facts the order lacks can be passed in as they are, since factsTable() leaves out rows
    // without a value.
    const QString facts = factsTable({
        {u"Order"_s, plain(order, u"id"_s)},
        {u"Load number"_s, plain(order, u"loadNumber"_s)},
        {u"Customer"_s, relatedName(ctx, order, u"customers"_s, u"billCustomerId"_s, u"name"_s, u"billCustomerName"_s)},
        {u"Carrier"_s, relatedName(ctx, order, u"carriers"_s, u"carrierId"_s, u"name"_s, u"carrierName"_s)},
        {u"Driver"_s, driver},
        {u"Truck"_s, truck},
        {u"Trailer"_s, plain(order, u"carrierTrailer"_s)},
        {u"Commodity"_s, plain(order, u"commodity"_s)},
        {u"Weight"_s, weightText(order)},
    });
    // An order without a gross pay states none rather than a rate of nothing.
    const QJsonValue payUnit = order.value(u"payUnit"_s);
    // Decided by the type and not by the amount: a stored 0 still prints "$0.00", while null or an
    // absent value prints no rate.
    const QString pay = payUnit.isDouble() ? u"<p><b>Rate</b> %1</p>"_s.arg(money(payUnit.toDouble())) : QString();
    // The mailing address, contacts, instructions and agreement of the RC/BOL preferences.
    const Issuer issuer{preference(ctx, u"RCCompanyName"_s),
                        addressLine(preference(ctx, u"RCCompanyAddress"_s), preference(ctx, u"RCCity"_s),
                                    preference(ctx, u"RCState"_s), preference(ctx, u"RCZip"_s)),
                        preference(ctx, u"RCPhoneNumber"_s), preference(ctx, u"RCFaxNumber"_s),
                        preference(ctx, u"RCEmail"_s)};
    // The terms come last, each under its heading only when the tenant has set a text. Stops are
    // listed with numbers and notes here, unlike on the bill of lading.
    return companyLogo(ctx, order) + issuer.html() + titleHtml(title) + facts + stopsTable(documentStops(ctx, order), true) + pay
           + section(u"Instructions"_s, preference(ctx, u"RCInstructions"_s))
           + section(u"Agreement"_s, preference(ctx, u"RCAgreement"_s));
}

// The bill of lading: who ships what to whom, and the stops; no money.
QString billOfLadingHtml(const DocumentSource &ctx, const QString &title, const QJsonObject &order)
{
    const auto [driver, truck] = driverAndTruck(ctx, order);
    // Shipper and consignee come from the order's own two ends even when it has stops; the stops
    // appear in their own table further down.
    const DocumentStop shipper = orderEnd(ctx, order, u"pickup"_s);
    const DocumentStop consignee = orderEnd(ctx, order, u"delivery"_s);
    const QString facts = factsTable({
        {u"Bill of lading"_s, plain(order, u"bol"_s)},
        {u"Order"_s, plain(order, u"id"_s)},
        {u"Load number"_s, plain(order, u"loadNumber"_s)},
        {u"Shipper"_s, QStringList{shipper.name, shipper.address}.join(u", "_s)},
        {u"Consignee"_s, QStringList{consignee.name, consignee.address}.join(u", "_s)},
        {u"Carrier"_s, relatedName(ctx, order, u"carriers"_s, u"carrierId"_s, u"name"_s, u"carrierName"_s)},
        {u"Driver"_s, driver},
        {u"Truck"_s, truck},
        {u"Commodity"_s, plain(order, u"commodity"_s)},
        {u"Weight"_s, weightText(order)},
        {u"Pieces"_s, plain(order, u"pieces"_s)},
        {u"Pallets"_s, plain(order, u"pallets"_s)},
        {u"Seal"_s, plain(order, u"seal"_s)},
    });
    // The invoicing company's mailing address of the preferences, else its profile's.
    const qint64 companyId = order.value(u"invoicingCompanyId"_s).toInteger();
    // An empty object stands in for a company that can't be read, so that the lookups below give
    // empty texts without a test at each one.
    const QJsonObject company = relatedRecord(ctx, u"companies"_s, order.value(u"invoicingCompanyId"_s)).value_or(QJsonObject());
    // Chooses per field: with the city preference empty and the zip preference set, the city comes
    // from the profile and the zip from the preference.
    const auto mailing = [&](const QString &name, const QString &profileKey) {
        // Company id 0 would ask for the tenant's general value, so without an invoicing company
        // the preferences are not consulted.
        const QString value = companyId > 0 ? preference(ctx, name, companyId) : QString();
        return value.isEmpty() ? plain(company, profileKey) : value;
    };
    const Issuer issuer{plain(company, u"name"_s),
                        addressLine(mailing(u"BolMailingAddress"_s, u"address"_s), mailing(u"BolMailingCity"_s, u"city"_s),
                                    mailing(u"BolMailingState"_s, u"state"_s), mailing(u"BolMailingZip"_s, u"zip"_s)),
                        mailing(u"BolPhoneNumber"_s, u"phoneNumber"_s), mailing(u"BolFaxNumber"_s, u"faxNumber"_s),
                        mailing(u"BolEmail"_s, u"email"_s)};
    // Passing false drops the numbers and notes columns, so notes kept for a stop don't appear on
    // this paper.
    return companyLogo(ctx, order) + issuer.html() + titleHtml(title) + facts + stopsTable(documentStops(ctx, order), false);
}

// The customer's invoice: the rate, each charge billed to the customer and their
// total, as the accounting export sends them to the books.
QString invoiceHtml(const DocumentSource &ctx, const QString &title, const QJsonObject &order)
{
    // Starts as the customer's name; an address is added after it when the customer can be read
    // and has one.
    QString billTo = relatedName(ctx, order, u"customers"_s, u"billCustomerId"_s, u"name"_s, u"billCustomerName"_s);
    if (const std::optional<QJsonObject> customer = relatedRecord(ctx, u"customers"_s, order.value(u"billCustomerId"_s))) {
        // The billing street decides for the whole address. If it is filled in, "city" is read
        // from billingCity and so on, even where that is empty, so the two addresses are not
        // mixed.
        const bool billing = !plain(*customer, u"billingAddress"_s).isEmpty();
        const QString prefix = billing ? u"billing"_s : QString();
        const auto field = [&](const QString &key) {
            return plain(*customer, billing ? prefix + key.at(0).toUpper() + key.mid(1) : key);
        };
        const QString address = addressLine(field(u"address"_s), field(u"city"_s), field(u"state"_s), field(u"zip"_s));
        if (!address.isEmpty())
            billTo += u", "_s + address;
    }
    // Taken from the order's ends, so an invoice names one pickup and one delivery however many
    // stops there are.
    const DocumentStop pickup = orderEnd(ctx, order, u"pickup"_s);
    const DocumentStop delivery = orderEnd(ctx, order, u"delivery"_s);
    const QString facts = factsTable({
        {u"Bill to"_s, billTo},
        {u"Order"_s, plain(order, u"id"_s)},
        {u"Load number"_s, plain(order, u"loadNumber"_s)},
        {u"Bill of lading"_s, plain(order, u"bol"_s)},
        {u"Pickup"_s, QStringList{pickup.name, pickup.address, pickup.window}.join(u", "_s)},
        {u"Delivery"_s, QStringList{delivery.name, delivery.address, delivery.window}.join(u", "_s)},
        {u"Commodity"_s, plain(order, u"commodity"_s)},
    });

    // Rounded before it is printed and added. A rate of 1500.456 is billed as 1500.46, and with
    // one charge of 75 the total is 1575.46.
    const double rate = cents(order.value(u"rate"_s).toDouble());
    double total = rate;
    QString lines = u"<tr><th>Description</th><th>Quantity</th><th>Rate</th><th>Amount</th></tr>"_s;
    // Appends one row to lines; the rate and the charges use it alike, which keeps their four
    // columns the same.
    const auto line = [&lines](const QString &description, const QString &quantity, double price, double amount) {
        lines += u"<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3</td><td align=\"right\">%4</td></tr>"_s
                     .arg(description.toHtmlEscaped(), quantity.toHtmlEscaped(), money(price), money(amount));
    };
    line(u"Rate"_s, u"1"_s, rate, rate);
    RecordStore &store = *ctx.server.records;
    QList<QJsonObject> charges = store.readByKey(schemaOf(store, u"order-charges"_s), ctx.scope,
                                                 u"orderId"_s, {order.value(u"id"_s).toInteger()});
    // Ordering by id makes the lines come out the same each time the invoice is generated.
    std::sort(charges.begin(), charges.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"id"_s).toInteger() < b.value(u"id"_s).toInteger();
    });
    for (const QJsonObject &charge : std::as_const(charges)) {
        // Charges that are not billed to the customer stay out of both the rows and the total.
        if (!charge.value(u"customerCharge"_s).toBool())
            continue;
        const QString type = typeWords(plain(charge, u"type"_s));
        const QString comments = plain(charge, u"comments"_s);
        // A comment that just repeats the type is not printed twice: type "Lumper" with comment
        // "Lumper" gives "Lumper", while "Detention" with "2 hours" gives "Detention: 2 hours".
        const QString description = comments.isEmpty() || comments == type ? type : type + u": "_s + comments;
        // The charge's stored total is what counts; it is not worked out again from the quantity
        // and the rate printed beside it.
        const double amount = cents(charge.value(u"total"_s).toDouble());
        line(description, QString::number(charge.value(u"quantity"_s).toInteger()), charge.value(u"rate"_s).toDouble(),
             amount);
        total += amount;
    }
    // The amounts are already in cents, but adding doubles can leave a tiny remainder, which this
    // last rounding removes.
    lines += u"<tr><td colspan=\"3\"><b>Total</b></td><td align=\"right\"><b>%1</b></td></tr>"_s.arg(money(cents(total)));
    // The notice of the order's billing method, at the top, when the company prints one.
    const qint64 companyId = order.value(u"invoicingCompanyId"_s).toInteger();
    // The method may be stored by name or as 1 or 2; both forms are brought to the name here, and
    // an order with any other value gets no notice.
    QString billing = plain(order, u"billingType"_s);
    if (billing == u"1"_s || billing == u"2"_s)
        billing = billing == u"1"_s ? u"Factoring"_s : u"Direct"_s;
    // The notice image of the billing method comes first, then the text.
    QString notice;
    // The image depends on the billing method alone; the flags below govern just the text.
    if (billing == u"Factoring"_s || billing == u"Direct"_s)
        notice = companyImage(ctx, companyId, billing == u"Factoring"_s ? u"invoice-logo"_s : u"direct-invoice-logo"_s,
                              QSize(640, 160));
    // The flag and the text are both looked up for the invoicing company, and a text that is empty
    // adds no paragraph even when the flag is on.
    if (billing == u"Factoring"_s && preferenceFlag(ctx, u"InvoiceNoticeForFactoring"_s, companyId))
        notice += paragraph(preference(ctx, u"InvoiceCompanyNotice"_s, companyId));
    else if (billing == u"Direct"_s && preferenceFlag(ctx, u"InvoiceNoticeForDirect"_s, companyId))
        notice += paragraph(preference(ctx, u"InvoiceDirectNotice"_s, companyId));
    return notice + companyLogo(ctx, order) + titleHtml(title) + facts
           + u"<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"4\">%1</table>"_s.arg(lines);
}

// The document of its type as HTML from the order's stored values, every value escaped.
QString documentHtml(const DocumentSource &ctx, const QString &type, const QString &title, const QJsonObject &order)
{
    // Any type other than the two tested here, "RC" included, ends in the rate confirmation.
    if (type == u"Invoice"_s)
        return invoiceHtml(ctx, title, order);
    if (type == u"BOL"_s)
        return billOfLadingHtml(ctx, title, order);
    return rateConfirmationHtml(ctx, title, order);
}

QByteArray documentPdf(const DocumentSource &ctx, const QString &type, const QString &title, const QJsonObject &order)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setTitle(title);
    QTextDocument document;
    document.setHtml(documentHtml(ctx, type, title, order));
    // print() lays the text out over as many pages as it needs. It begins and ends its own painter
    // on the writer, so the bytes are complete when they are returned.
    document.print(&writer);
    return bytes;
}

// The invoice and the other two documents part ways early: an invoice is handed to fileInvoice(),
// which replaces the one before it, while a rate confirmation or bill of lading is added as a new
// file without removing any here.
Response generateDocument(RequestContext &ctx, const QString &type, const QString &title, const QString &fileName)
{
    RecordStore &store = RecordAccess::store(ctx);
    // The invoice is the invoicing right's document; the others go with editing the order.
    const QJsonObject order = requireOrder(ctx, type == u"Invoice"_s ? RightsGuard::Action::View : RightsGuard::Action::Edit);
    if (type == u"Invoice"_s) {
        RightsGuard::requireKey(ctx.session, u"orders_invoice"_s, u"invoice orders"_s);
        // The invoice carries the number sent (the accounting package's), else the order's own.
        const QJsonValue sent = ctx.jsonObject().value(u"invoiceNumber"_s);
        // An absent number and null both become an empty text, which makes invoiceDocument()
        // choose the number itself. Other types, a plain number among them, are refused.
        if (!sent.isUndefined() && !sent.isNull() && !sent.isString())
            throw ApiError(400, u"\"invoiceNumber\" must be a text."_s);
        // The title and file name passed in go unused on this branch; invoiceDocument() makes its
        // own from the number.
        return Response::json(OrderDocumentRoutes::fileInvoice(ctx, order, sent.toString()));
    }
    const qint64 orderId = order.value(u"id"_s).toInteger();
    // The %1 of the file name is filled with the order's id here, giving "bill-of-lading-42.pdf"
    // for order 42.
    const QJsonObject created = AttachmentRoutes::addFile(ctx, schemaOf(store, u"orders"_s), orderId, fileName.arg(orderId),
                                                          documentPdf(sourceOf(ctx), type, title, order));
    // The document type is set in a second step on the file just created, and the updated record
    // is the answer.
    return Response::json(store.update(schemaOf(store, u"files"_s), orderFilesScope(ctx, orderId),
                                       created.value(u"id"_s).toInteger(), {{u"type"_s, type}},
                                       RecordAccess::author(ctx)));
}

// --- message template ---

// The order group's own message, else the company's default, else the built-in text.
QString orderTemplate(RequestContext &ctx, const QJsonObject &order)
{
    RecordStore &store = RecordAccess::store(ctx);
    // Group 0 or an absent one skips the read and goes straight to the company's text.
    if (const qint64 group = order.value(u"orderGroupId"_s).toInteger(); group > 0) {
        RecordScope scope = RecordAccess::scope(ctx);
        const std::optional<QJsonObject> record = store.read(schemaOf(store, u"order-groups"_s), scope, group);
        const QString own = record ? record->value(u"orderPickupTemplate"_s).toString() : QString();
        // Trimming serves the test only; a template that has content is returned with its own
        // blanks and line breaks.
        if (!own.trimmed().isEmpty())
            return own;
    }
    const QString company = ctx.server.settings->companyValue(ctx.session.tenant, u"TemplateOrderPickup"_s);
    if (!company.trimmed().isEmpty())
        return company;
    return FleetCollections::orderMessageTemplate();
}

Response messageTemplate(RequestContext &ctx)
{
    const QJsonObject order = requireOrder(ctx, RightsGuard::Action::View);
    const QString flag = ctx.request.query().queryItemValue(u"sendPayUnit"_s).trimmed().toLower();
    // The pay is shown only on request: "true" in any case or "1" asks for it, while an absent or
    // different value leaves it out.
    const bool payUnit = flag == u"true"_s || flag == u"1"_s;
    // Hides the free function of the same name within this handler; unlike that one, it doesn't
    // trim.
    const auto plain = [&order](const QString &key) { return order.value(key).toVariant().toString(); };
    // Reads the order's own fields and puts a comma between all parts, so the result is "Dallas,
    // TX, 75201" where addressLine() would write "Dallas, TX 75201".
    const auto place = [&plain](const QString &prefix) {
        QStringList parts;
        for (const QString &key : {prefix + u"City"_s, prefix + u"State"_s, prefix + u"Zip"_s}) {
            if (!plain(key).isEmpty())
                parts.append(plain(key));
        }
        return parts.join(u", "_s);
    };
    // Left empty when the pay wasn't asked for, so a <PayUnit> in the template is then replaced by
    // nothing.
    const QString pay = payUnit ? money(order.value(u"payUnit"_s).toDouble()) : QString();
    const DocumentSource source = sourceOf(ctx);
    QString message = orderTemplate(ctx, order);
    const QList<std::pair<QString, QString>> fills{
        {u"<LoadNumber>"_s, plain(u"loadNumber"_s)},
        {u"<OrderNumber>"_s, plain(u"id"_s)},
        {u"<PickupName>"_s, plain(u"pickupName"_s)},
        {u"<PickupAddress>"_s, place(u"pickup"_s)},
        {u"<PickupDate>"_s, dateText(order.value(u"shipperDateFrom"_s), endZone(source, order, u"pickup"_s))},
        {u"<DeliveryName>"_s, plain(u"deliveryName"_s)},
        {u"<DeliveryAddress>"_s, place(u"delivery"_s)},
        {u"<DeliveryDate>"_s, dateText(order.value(u"consigneeDateFrom"_s), endZone(source, order, u"delivery"_s))},
        {u"<PayUnit>"_s, pay},
    };
    // Must be noted before the replacements, because afterwards the placeholder is gone from the
    // text.
    const bool payPlaced = message.contains(u"<PayUnit>"_s);
    for (const auto &[placeholder, value] : fills)
        message.replace(placeholder, value);
    // A template without the placeholder still gets the pay when it was asked for, as in " Pay:
    // $900.00." at the end.
    if (payUnit && !payPlaced)
        message += u" Pay: %1."_s.arg(pay);
    // The answer is a list holding one object.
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
    // A status is accepted by its name or by its number as text, and an order already marked as
    // dispatched is out whatever its status.
    return !order.value(u"dispatched"_s).toBool()
           && (status == u"Assigned"_s || status == u"1"_s || status == u"InProgress"_s || status == u"2"_s);
}

// The truck's previous order: the latest other order still to dispatch whose pickup
// comes before this one's.
std::optional<QJsonObject> previousOrder(RequestContext &ctx, const QJsonObject &order)
{
    // An order without a truck has no previous order, and no query is run.
    const qint64 truck = order.value(u"truckId"_s).toInteger();
    if (truck <= 0)
        return std::nullopt;
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionSchema &orders = schemaOf(store, u"orders"_s);
    const QDateTime pickup = QDateTime::fromString(order.value(u"shipperDateFrom"_s).toString(), Qt::ISODate);
    // The truck's orders still to dispatch, never its whole history: by the truck
    // and the statuses as the store may keep them (each checked again below).
    RecordScope scope = RecordAccess::scope(ctx);
    // The truck's id is bound as a parameter; valueSql() supplies the SQL for the two fields.
    scope.narrow({u"%1 = ? AND %2 IN ('Assigned', 'InProgress', '1', '2', 1, 2)"_s.arg(store.valueSql(orders, u"truckId"_s),
                                                                                        store.valueSql(orders, u"status"_s)),
                  {truck}});
    ListRequest request;
    request.skipCount = true;
    // Ascending ids matter for ties: a later row replaces the pick only when its pickup is
    // strictly later, so of two orders with the same pickup time the lower id is kept.
    request.sort = {{u"id"_s, false}};
    std::optional<QJsonObject> latest;
    QDateTime latestPickup;
    for (const QJsonValue &value : store.list(orders, scope, request, false).items) {
        const QJsonObject other = value.toObject();
        // The order itself has the same truck and may well match the query, so it has to be passed
        // over here.
        if (other.value(u"id"_s).toInteger() == order.value(u"id"_s).toInteger() || !stillToDispatch(other))
            continue;
        const QDateTime when = QDateTime::fromString(other.value(u"shipperDateFrom"_s).toString(), Qt::ISODate);
        // If this order has a pickup date, undated orders and those at or after it are out: with a
        // pickup on the 17th and others on the 14th, 16th and 18th, the 16th wins. Without a date
        // of its own this limit doesn't apply.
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
    // Ids that are missing go out as 0 and hazard types as "None", so the client gets each key
    // with a value even when there is no previous order.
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

// Adds the pages of the parts in list order to an empty PDF, turning pictures into pages on the
// way. An empty result means that progress returned false; a part that can't be read throws a 422
// naming it.
QByteArray OrderDocumentRoutes::mergeToPdf(const QList<MergePart> &parts, const std::function<bool(int)> &progress)
{
    // The sources stay open until the merged file is written: its pages refer to them.
    std::vector<std::unique_ptr<QPDF>> sources;
    // processMemoryFile() works on the memory it is given without copying it, so the bytes of each
    // part must live as long as its QPDF.
    std::vector<QByteArray> buffers;
    sources.reserve(parts.size());
    buffers.reserve(parts.size());
    QPDF merged;
    merged.emptyPDF();
    QPDFPageDocumentHelper target(merged);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const MergePart &part = parts.at(i);
        // Tested as a PDF first, so PDF bytes under an image type go in as they are. The call
        // stands outside the try block, so the error for an unreadable picture keeps its own
        // wording.
        buffers.push_back(isPdf(part) ? part.data : pictureAsPdf(part));
        auto source = std::make_unique<QPDF>();
        try {
            // The name passed here is just the label that the library uses in its messages;
            // nothing is opened by it.
            source->processMemoryFile(part.name.toStdString().c_str(), buffers.back().constData(),
                                      size_t(buffers.back().size()));
            // The false means not at the front: each page is appended, which keeps the order of
            // the parts and of their pages.
            for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*source).getAllPages())
                target.addPage(page, false);
        } catch (const std::exception &) {
            throw ApiError(422, u"The file \"%1\" is not a PDF that can be read."_s.arg(part.name));
        }
        sources.push_back(std::move(source));
        // Reading the parts counts for 90 percent and leaves the rest for writing: four parts
        // report 22, 45, 67 and 90. Cancelling takes effect here, between two parts and not within
        // one.
        if (!progress(int(90 * (i + 1) / parts.size())))
            return {};
    }
    QPDFWriter writer(merged);
    // The memory target has to be chosen before write(), and the buffer can be fetched only after
    // it.
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // Makes a copy, as the library's buffer is released when this function returns.
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// Replaces the order's invoice file by a newly rendered one and returns the new file's record. It
// checks neither the view right nor the invoicing right itself; generateDocument() does so before
// it calls.
QJsonObject OrderDocumentRoutes::fileInvoice(RequestContext &ctx, const QJsonObject &order, const QString &invoiceNumber)
{
    RecordStore &store = RecordAccess::store(ctx);
    const qint64 orderId = order.value(u"id"_s).toInteger();
    // Rendered before the transaction begins, so an error while making the document leaves the
    // present invoice where it is.
    const MergePart invoice = invoiceDocument(ctx.server, RecordAccess::scope(ctx), order, invoiceNumber);
    QJsonObject file;
    store.transaction([&] {
        // An order has one invoice file: a new one (generated, updated, exported) takes the place of those before it.
        RecordScope invoices = orderFilesScope(ctx, orderId);
        // Narrows the order's files to those typed as invoices; without it the loop below would
        // remove every file of the order.
        invoices.fixed.append({u"type"_s, u"Invoice"_s});
        ListRequest all;
        all.fields = {u"id"_s};
        const CollectionSchema &orders = schemaOf(store, u"orders"_s);
        // The old files are listed and removed before the new one is added, so the new one can't
        // be among them.
        for (const QJsonValue &row : store.list(schemaOf(store, u"files"_s), invoices, all, false).items)
            AttachmentRoutes::removeFile(ctx, orders, orderId, row.toObject().value(u"id"_s).toInteger());
        // The invoicing right files the invoice: it is that right's document.
        const QJsonObject created = AttachmentRoutes::addFile(ctx, orders, orderId, invoice.name, invoice.data, true);
        // The type is what lets the next call find this file and replace it, so it is set in the
        // same transaction as the rest.
        file = store.update(schemaOf(store, u"files"_s), orderFilesScope(ctx, orderId), created.value(u"id"_s).toInteger(),
                            {{u"type"_s, u"Invoice"_s}}, RecordAccess::author(ctx));
    });
    return file;
}

OrderDocumentRoutes::MergePart OrderDocumentRoutes::invoiceDocument(const ServerContext &server, const RecordScope &scope,
                                                                    const QJsonObject &order, const QString &invoiceNumber)
{
    // The number is chosen in three steps: the one passed in without its outer blanks, else the
    // order's invoiceNumber, else the order's id. With none of the first two, order 42 gives
    // "Invoice 42.pdf".
    QString number = invoiceNumber.trimmed();
    if (number.isEmpty())
        number = order.value(u"invoiceNumber"_s).toString();
    if (number.isEmpty())
        number = QString::number(order.value(u"id"_s).toInteger());
    // The number is the client's text: no folder of it reaches the file name.
    return {u"Invoice %1.pdf"_s.arg(QString(number).replace(u'/', u'-').replace(u'\\', u'-')), u"application/pdf"_s,
            documentPdf({server, scope}, u"Invoice"_s, u"Invoice %1"_s.arg(number), order)};
}

// Binds the paths to the handlers above; the :id and :fid in them are the names that
// requireOrder() and setApproved() read.
void OrderDocumentRoutes::install(Router &router)
{
    router.post(u"orders/:id/files/:fid/approve"_s, [](RequestContext &ctx) { return setApproved(ctx, true); });
    router.post(u"orders/:id/files/:fid/reject"_s, [](RequestContext &ctx) { return setApproved(ctx, false); });
    router.post(u"orders/:id/files/merge"_s, [](RequestContext &ctx) { return startMerge(ctx); });
    // The type given here is both the key by which documentHtml() picks the builder and the value
    // stored on the file.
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
