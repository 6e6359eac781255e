/*
 * Serves the comments, files and photos that hang below records of other collections, under paths
 * such as orders/12/files/7. Each kind has one table shared by its owners, so the handlers first
 * turn the path into a Target through attachments(), which checks the right and the owner and
 * confines the scope to that owner. Records go through the RecordStore, while the bytes of files
 * and photos lie in the media store under the record's path, so both must be written and removed
 * together. Changes to files and photos are published as events once they are stored. Photo
 * uploads answer later: a pool thread makes the thumbnail, and the serving thread then stores the
 * result.
 */
#include "server/attachments/attachmentroutes.h"

#include "server/app/servercontext.h"
#include "server/events/eventhub.h"
#include "server/filters/storedtime.h"
#include "server/http/apierror.h"
#include "server/http/multipartpart.h"
#include "server/http/requestcontext.h"
#include "server/http/router.h"
#include "server/media/mediaroutes.h"
#include "server/media/mediastore.h"
#include "server/records/collectioncatalogue.h"
#include "server/records/listrequest.h"
#include "server/records/recordaccess.h"
#include "server/records/recordroutes.h"
#include "server/records/recordstore.h"
#include "server/records/rightsguard.h"
#include "server/records/savebases.h"

#include <cmath>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QPointer>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace standin {

namespace {

// These three names serve as path segment, as catalogue name and as part of the key under which
// contents are stored. Renaming one would cut stored contents off from their records.
const QString kComments = QStringLiteral("comments");
const QString kFiles = QStringLiteral("files");
const QString kPhotos = QStringLiteral("photos");
// The two columns that tie an attachment to its owner; attachmentsOf() fixes both in the scope.
const QString kOwnerTable = QStringLiteral("ownerTable");
const QString kOwnerId = QStringLiteral("ownerId");
// The side, in pixels, of the square a thumbnail must fit into.
constexpr int kThumbnailSize = 160;
// The place of "Administrator" in kUserTypeKeys further down; the two must agree.
constexpr int kAdministratorType = 4;

// The attachments of kind `kind` of record `ownerId` of `owner`.
RecordRoutes::Target attachmentsOf(RequestContext &ctx, const CollectionSchema &owner, qint64 ownerId,
                                   const QString &kind)
{
    // Checks neither the right nor whether the owner exists. Code that comes here without going
    // through attachments() must have settled both.
    RecordRoutes::Target target;
    target.parent = &owner;
    target.parentId = ownerId;
    target.schema = RecordAccess::store(ctx).catalogue().find(kind);
    target.scope = RecordAccess::scope(ctx);
    // For order 12 this fixes ownerTable to "orders" and ownerId to 12, so the id of an attachment
    // that belongs to another record is not found through this target.
    target.scope.fixed = {{kOwnerTable, target.parent->path()}, {kOwnerId, target.parentId}};
    // Changes are logged per owner table and kind: an owner whose tableName() is "orders" logs its
    // files under "orders_files".
    target.scope.logTable = target.parent->tableName() + QLatin1Char('_') + kind;
    return target;
}

// The attachments of kind `kind` below the record named by the path.
RecordRoutes::Target attachments(RequestContext &ctx, const CollectionSchema &owner, qint64 ownerId,
                                 const QString &kind, bool change)
{
    // The right is that of the owner's collection, with separate keys for viewing and changing. It
    // is asked for before the record is looked up, so a refusal does not depend on whether the id
    // exists.
    const QString key = RightsGuard::attachmentKey(owner, change);
    RightsGuard::requireKey(ctx.session, key,
                            QStringLiteral("%1 the %2 of %3 records").arg(change ? QStringLiteral("change")
                                                                                 : QStringLiteral("view"),
                                                                          kind, owner.tableName()));
    RecordAccess::requireRecord(ctx, owner, ownerId);
    return attachmentsOf(ctx, owner, ownerId, kind);
}

// The form used by the route handlers: the owner comes from the ":c" and ":id" parts of the path.
RecordRoutes::Target attachments(RequestContext &ctx, const QString &kind, bool change)
{
    return attachments(ctx, RecordAccess::collection(ctx), ctx.idParam(QStringLiteral("id")), kind, change);
}

// File 7 of order 12 gives "orders/12/files/7". This text is both the key of the contents in the
// media store and the url in events, so storing, serving and removing must build it here alike.
QString recordPath(const RecordRoutes::Target &target, const QString &kind, qint64 id)
{
    return QStringLiteral("%1/%2/%3/%4").arg(target.parent->path()).arg(target.parentId).arg(kind).arg(id);
}

// An attachment's record removed with its contents.
void removeAttachment(RequestContext &ctx, const RecordRoutes::Target &target, const QString &kind, qint64 id)
{
    const QString path = recordPath(target, kind, id);
    RecordAccess::store(ctx).remove(*target.schema, target.scope, id, RecordAccess::author(ctx));
    // Comments have no contents to remove. A photo has two items, the picture and its thumbnail,
    // and leaving one out would strand it in the media store.
    if (kind == kFiles) {
        ctx.server.media->remove(ctx.session.tenant, path, QStringLiteral("file"));
    } else if (kind == kPhotos) {
        ctx.server.media->remove(ctx.session.tenant, path, QStringLiteral("photo"));
        ctx.server.media->remove(ctx.session.tenant, path, QStringLiteral("photoThumb"));
    }
}

// The prefix picks the pair of columns: "created" gives createdById and createdByName, "modified"
// gives modifiedById and modifiedByName.
QJsonObject author(RequestContext &ctx, const QString &prefix)
{
    const ChangeAuthor who = RecordAccess::author(ctx);
    return {
        {prefix + QStringLiteral("ById"), RecordAccess::userId(ctx)},
        {prefix + QStringLiteral("ByName"), who.name},
    };
}

// A body under the fields' own names, whatever spelling it uses, before the server
// sets or drops what is its own.
QJsonObject namedBody(RequestContext &ctx, const RecordRoutes::Target &target, const QJsonObject &body)
{
    // The checks and removals that follow look fields up by their exact names, so a field sent in
    // another spelling would slip past them without this step.
    return RecordAccess::store(ctx).storedForm(*target.schema, target.scope, body, RecordStore::Values::AsSent);
}

// Of a change of attachment `id`, only what its user changed since he read it (the
// attachment as stored now: `before`); 409 for a field another user changed since.
QJsonObject ownChanges(RequestContext &ctx, const RecordRoutes::Target &target, qint64 id, const QJsonObject &before,
                       const QJsonObject &body)
{
    // Here the values too are brought to their stored form, not just the names, so that they can
    // be compared with `before`.
    return ctx.server.saveBases->changesOnly(ctx.session.sessionId, *target.schema, id, before,
                                             RecordAccess::store(ctx).storedForm(*target.schema, target.scope, body));
}

// The fields of a form as a record body (JSON parts as JSON, the rest as text).
QJsonObject formFields(const QList<MultipartPart> &parts)
{
    // File parts and parts without a name are passed over. When a name comes twice, the later part
    // replaces the earlier one.
    QJsonObject fields;
    for (const MultipartPart &part : parts) {
        if (part.isFile() || part.name.isEmpty())
            continue;
        const QString name = QString::fromUtf8(part.name);
        if (part.contentType.toLower().startsWith("application/json")) {
            // The brackets let a bare value be parsed as the element of an array: 7 becomes [7]
            // and yields the number 7. Text that is not valid JSON is kept as a string, and an
            // empty part gives [] without a first element and so ends up as an empty string.
            const QJsonDocument document = QJsonDocument::fromJson("[" + part.data + "]");
            fields.insert(name, document.isArray() && !document.array().isEmpty() ? document.array().first()
                                                                                 : QJsonValue(QString::fromUtf8(part.data)));
        } else {
            fields.insert(name, QString::fromUtf8(part.data));
        }
    }
    return fields;
}

// A comment's score is a whole number from 0 to 10 when given.
void checkScore(const QJsonObject &body)
{
    // An absent or null score passes, so a change may leave the score out or clear it.
    const QJsonValue score = body.value(QStringLiteral("score"));
    if (score.isUndefined() || score.isNull())
        return;
    // A string such as "7" is refused, because it is not a JSON number. 7.0 equals its floor and
    // passes; 7.5 does not.
    const double value = score.toDouble(-1);
    if (!score.isDouble() || value != std::floor(value) || value < 0 || value > 10)
        throw ApiError(400, QStringLiteral("\"score\" must be a whole number from 0 to 10."));
}

// An alert comment is changed or deleted only by an administrator, its author or
// the service operator's staff.
void checkAlertComment(RequestContext &ctx, const RecordRoutes::Target &target, qint64 id)
{
    // Judged by the comment as stored, not by the body sent, so a request that switches the alert
    // off is still checked. A missing comment passes here and is left to the caller's next step.
    const std::optional<QJsonObject> comment = RecordAccess::store(ctx).read(*target.schema, target.scope, id);
    if (!comment || !comment->value(QStringLiteral("alert")).toBool())
        return;
    if (ctx.session.userType == kAdministratorType || ctx.session.staff
        || comment->value(QStringLiteral("createdById")).toInteger() == RecordAccess::userId(ctx))
        return;
    throw ApiError(403, QStringLiteral("Only an administrator or its author may change an alert comment."));
}

// The type of an order's or a claim's file is one of its kind's key names, and
// only a holder of "orders_file_approve" sets whether an order file is approved
// (for others the field is left as the server has it).
void checkFileFields(RequestContext &ctx, const RecordRoutes::Target &target, QJsonObject &body)
{
    static const QStringList orderTypes{QStringLiteral("None"),    QStringLiteral("POD"),
                                        QStringLiteral("RC"),      QStringLiteral("BOL"),
                                        QStringLiteral("Invoice"), QStringLiteral("Receipt"),
                                        QStringLiteral("ScaleTicket"), QStringLiteral("LumperTicket")};
    static const QStringList claimTypes{QStringLiteral("None"),          QStringLiteral("RC"),
                                        QStringLiteral("BOL"),           QStringLiteral("ClaimReport"),
                                        QStringLiteral("ReleaseLetter"), QStringLiteral("Invoice"),
                                        QStringLiteral("Other")};
    // Expects a body that has been through namedBody(), since "type" and "approved" are looked up
    // by those exact names.
    const QString parent = target.parent->path();
    const bool order = parent == QLatin1String("orders");
    const bool claim = parent == QLatin1String("claims");
    const QJsonValue type = body.value(QStringLiteral("type"));
    // Files of other owners may carry whatever type was sent. For orders and claims a value that
    // is not a string turns into empty text here, which is in neither list, and so is refused as
    // well.
    if ((order || claim) && !type.isUndefined() && !type.isNull()
        && !(order ? orderTypes : claimTypes).contains(type.toString()))
        throw ApiError(400, QStringLiteral("\"type\" must be one of: %1.")
                                .arg((order ? orderTypes : claimTypes).join(QStringLiteral(", "))));
    // The field is dropped rather than refused, so a client that sends a whole row back can still
    // save its other fields. For owners other than orders it passes as sent.
    if (!order || !body.contains(QStringLiteral("approved"))
        || RightsGuard::holds(ctx.session, QStringLiteral("orders_file_approve")))
        return;
    body.remove(QStringLiteral("approved"));
}

// Returns a reference into `parts`, so the caller must keep that list in a variable for as long as
// it uses the file.
const MultipartPart &uploadedFile(const QList<MultipartPart> &parts)
{
    const MultipartPart *file = nullptr;
    for (const MultipartPart &part : parts) {
        // The first file part is taken unless a later one is named "file": of the file parts
        // "scan", "file", "file" the second is used. Once a part named "file" is chosen, later
        // ones do not replace it.
        if (part.isFile() && (!file || (part.name == "file" && file->name != "file")))
            file = &part;
    }
    if (!file)
        throw ApiError(400, QStringLiteral("The upload holds no file (a form part named \"file\" with a file name)."));
    if (file->data.isEmpty())
        throw ApiError(400, QStringLiteral("Unable to upload empty file"));
    // A file of exactly MaxFileBytes still passes.
    if (file->data.size() > AttachmentRoutes::MaxFileBytes)
        throw ApiError(413, QStringLiteral("File size must be less than 25 Mb!"));
    return *file;
}

// Judges by the cleaned name and the bytes together and ignores the type the client declared. Data
// that Qt does not recognise gets application/octet-stream.
QString contentTypeOf(const QString &fileName, const QByteArray &data)
{
    return QMimeDatabase().mimeTypeForFileNameAndData(fileName, data).name();
}

// The photo's format ("jpg" or "png") from its bytes and its header; 400 for
// anything else. Reads no pixels.
QString photoFormat(const QByteArray &data)
{
    // The bytes alone decide; neither the file name nor the declared type is asked, so a PNG sent
    // as "x.jpg" is stored as "png".
    const QString mime = QMimeDatabase().mimeTypeForData(data).name();
    QString format;
    if (mime == QLatin1String("image/jpeg"))
        format = QStringLiteral("jpg");
    else if (mime == QLatin1String("image/png"))
        format = QStringLiteral("png");
    else
        throw ApiError(400, QStringLiteral("Not supported photo format"));
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    const QSize size = reader.size();
    // The cast comes before the multiplication because the product can exceed an int: 60,000 by
    // 60,000 is 3.6 billion. 10,000 by 10,000 just passes. At four bytes a pixel that is about 400
    // MB once decoded, so the limit has to be tested on the header, before thumbnailOf() reads the
    // pixels.
    if (!size.isValid() || qint64(size.width()) * size.height() > 100'000'000)
        throw ApiError(400, QStringLiteral("Not supported photo format"));
    return format;
}

// Decodes the photo and scales it to its thumbnail (JPEG); 400 when it does not decode.
QByteArray thumbnailOf(const QByteArray &data)
{
    // Runs on a pool thread and therefore works on its argument alone, without touching the stores
    // or the request.
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    // A camera may note the rotation in the file instead of turning the pixels. It is applied here
    // because the thumbnail is saved from the bare pixels and would otherwise lie on its side.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        throw ApiError(400, QStringLiteral("Not supported photo format"));
    // The longer side becomes 160: 4000 by 3000 gives 160 by 120. Small pictures are enlarged by
    // the same rule, so 80 by 40 gives 160 by 80.
    const QImage small = image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray thumbnail;
    QBuffer out(&thumbnail);
    out.open(QIODevice::WriteOnly);
    small.save(&out, "JPEG", 85);
    return thumbnail;
}

// Decoding and scaling a large photo takes long: it runs on the thread pool,
// and `finish` runs with the thumbnail back on the serving thread, which
// answers other requests meanwhile.
Response withThumbnail(const QByteArray &data, std::function<Response(const QByteArray &thumbnail)> finish)
{
    return Response::deferred([data, finish = std::move(finish)](const Response::Completion &done) {
        // Turns null once the application object is destroyed. A decode that ends during shutdown
        // then drops its result instead of posting to an object that is gone.
        QPointer<QCoreApplication> app(QCoreApplication::instance());
        QThreadPool::globalInstance()->start([app, data, finish, done] {
            QByteArray thumbnail;
            std::optional<ApiError> failure;
            // An exception must not leave a pool task, so a refusal is carried over as a value and
            // answered on the serving thread.
            try {
                thumbnail = thumbnailOf(data);
            } catch (const ApiError &error) {
                failure = error;
            }
            if (!app)
                return;
            // The queued call runs in the thread that owns the application object, so `finish` may
            // use the database and the stores as an ordinary handler does.
            QMetaObject::invokeMethod(app, [thumbnail, failure, finish, done] {
                // When decoding failed, `finish` is not called, so nothing has been stored by the
                // time the error is answered.
                if (failure) {
                    done(Response::message(failure->status(), failure->message()));
                    return;
                }
                // The handler that began this request has long returned, so there is no caller
                // left to turn an exception into an answer; it has to happen here, or the client
                // would wait in vain.
                try {
                    done(finish(thumbnail));
                } catch (const ApiError &error) {
                    done(Response::message(error.status(), error.message()));
                } catch (const std::exception &) {
                    done(Response::message(500, QStringLiteral("The server could not complete the request.")));
                }
            }, Qt::QueuedConnection);
        });
    });
}

// Does nothing when there is no event hub. The upload, replace and delete handlers call it after
// their transaction has ended, so that whoever fetches the url on hearing of it finds the new
// state.
void publish(RequestContext &ctx, int action, const QJsonObject &data)
{
    if (ctx.server.events)
        ctx.server.events->publish(ctx.session.tenant, 0, action, data);
}

// The tenant, the record's path and `kind` together name the item; removing and serving use the
// same three. The time is taken from the server's clock, so it follows a clock shifted by the test
// control.
void storeContent(RequestContext &ctx, const QString &record, const QString &kind, const QString &fileName,
                  const QString &contentType, const QByteArray &data)
{
    MediaStore::Item item;
    item.fileName = fileName;
    item.contentType = contentType;
    item.data = data;
    item.updated = ctx.server.clock.nowSeconds();
    ctx.server.media->put(ctx.session.tenant, record, kind, item);
}

void storePhoto(RequestContext &ctx, const QString &record, const QString &format, const QByteArray &data,
                const QByteArray &thumbnail)
{
    // The file extension and the media type differ for one format: "jpg" gives photo.jpg with
    // image/jpeg, while "png" gives photo.png with image/png. The thumbnail is a JPEG in both
    // cases.
    const QString type = format == QLatin1String("jpg") ? QStringLiteral("jpeg") : format;
    storeContent(ctx, record, QStringLiteral("photo"), QStringLiteral("photo.") + format, QStringLiteral("image/") + type, data);
    storeContent(ctx, record, QStringLiteral("photoThumb"), QStringLiteral("thumb.jpg"), QStringLiteral("image/jpeg"),
                 thumbnail);
}

// The record of a new file or photo: the form's fields, then what the server sets.
QJsonObject newRecord(RequestContext &ctx, const RecordRoutes::Target &target, const QList<MultipartPart> &form)
{
    // The form's fields go in first and the server's values after them, so a date or author sent
    // by the client is overwritten. Callers add name, size and the like afterwards for the same
    // reason.
    QJsonObject body = namedBody(ctx, target, formFields(form));
    body.insert(QStringLiteral("date"), StoredTime::dateTimeText(ctx.server.clock.now()));
    const QJsonObject created = author(ctx, QStringLiteral("created"));
    for (auto it = created.constBegin(); it != created.constEnd(); ++it)
        body.insert(it.key(), it.value());
    return body;
}

// A JSON body changes an attachment's own fields, never what the server keeps
// about its content or its author.
Response updateFields(RequestContext &ctx, const RecordRoutes::Target &target, qint64 id, const QJsonObject &sent,
                      const QStringList &serverKeys)
{
    QJsonObject body = namedBody(ctx, target, sent);
    // Which keys belong to the server depends on the kind: name, size and contentType for a file,
    // format and size for a photo. They are dropped silently, so a client may send the whole
    // record back.
    for (const QString &key : serverKeys)
        body.remove(key);
    body.remove(QStringLiteral("createdById"));
    body.remove(QStringLiteral("createdByName"));
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> before = store.read(*target.schema, target.scope, id);
    if (!before)
        throw ApiError(404, QStringLiteral("There is no record %1 here.").arg(id));
    // The conflict check needs the record as it stands now, and so comes after the read. From here
    // on `body` holds just the fields this user changed.
    body = ownChanges(ctx, target, id, *before, body);
    const QJsonObject record = store.update(*target.schema, target.scope, id, body, RecordAccess::author(ctx));
    // Tells the save bases what this session has just saved, since its next change is measured by
    // changesOnly() against what they hold.
    ctx.server.saveBases->noteSaved(ctx.session.sessionId, *target.schema, id, body, record);
    return Response::json(record);
}

} // namespace

// Reduces a name sent by a client to one that is fit for storing. "C:\docs\bill.pdf" becomes
// "bill.pdf", because both kinds of slash count as separators whatever system the server runs on.
QString AttachmentRoutes::bareFileName(const QString &name)
{
    QString bare = name;
    bare.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf() gives -1, so the cut starts at 0 and keeps the whole name.
    bare = bare.mid(bare.lastIndexOf(QLatin1Char('/')) + 1);
    QString clean;
    for (const QChar c : std::as_const(bare)) {
        // Control characters are left out, line breaks among them.
        if (c.unicode() >= 0x20 && c != QChar(0x7f))
            clean += c;
    }
    clean = clean.trimmed();
    // ".profile" becomes "profile", and a name made of dots alone becomes empty and then "file",
    // as does a path that ends in a slash.
    while (clean.startsWith(QLatin1Char('.')))
        clean.remove(0, 1);
    if (clean.isEmpty())
        clean = QStringLiteral("file");
    return clean.left(255);
}

namespace {

// The user type keys of comment rows, by the number a token carries.
const char *const kUserTypeKeys[] = {"None",  "Dispatcher", "Safety",  "Accounting", "Administrator",
                                     "Trial", "ShopUser",   "Manager", "DataEntry"};

// Accepts a number, a number as text or a key: 4 and "4" both give "Administrator", and "Safety"
// stays as it is. New comments store the number as text. A number outside the table gives null,
// while a stored null reads as 0 and gives "None".
QJsonValue userTypeKey(const QJsonValue &stored)
{
    bool ok = false;
    const int type = stored.isDouble() ? stored.toInt(-1) : stored.toString().toInt(&ok);
    // `ok` is set just by the text branch, so it is consulted for strings alone; a real number
    // leaves it false.
    if (stored.isString() && !ok)
        return stored; // already a key text
    return type >= 0 && type < int(std::size(kUserTypeKeys)) ? QJsonValue(QLatin1String(kUserTypeKeys[type]))
                                                              : QJsonValue();
}

// A comments list page as the record pages read it: the alert flag also as
// "alertPopup", the mean score of all the record's comments on every row as
// "averageScore", and the author's user type as its key text.
Response withCommentExtras(RequestContext &ctx, const RecordRoutes::Target &target, Response response)
{
    // Works on the finished answer of RecordRoutes::list(): the body is parsed, its rows are
    // extended and the page is written anew. A refusal or a body without items goes back
    // untouched.
    QJsonObject page = QJsonDocument::fromJson(response.body).object();
    if (response.status != 200 || !page.value(QStringLiteral("items")).isArray())
        return response;
    const RecordStore &store = RecordAccess::store(ctx);
    ListRequest scores;
    scores.fields = {QStringLiteral("score")};
    double sum = 0;
    int counted = 0;
    // A second query reads the scores of the whole record, since the page at hand may hold only
    // some of the comments.
    for (const QJsonValue &row : store.list(*target.schema, target.scope, scores, false).items) {
        const QJsonValue score = row.toObject().value(QStringLiteral("score"));
        // Comments without a score do not count: 8, none and 5 give 6.5. With no score at all the
        // average is 0, which also avoids a division by zero.
        if (score.isDouble()) {
            sum += score.toDouble();
            ++counted;
        }
    }
    const double average = counted ? sum / counted : 0;
    const QStringList asked = ctx.request.query()
                                  .queryItemValue(QStringLiteral("fields"), QUrl::FullyDecoded)
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    // With ?fields=id,averageScore the rows get the average but no alertPopup; without a `fields`
    // parameter they get both.
    const auto wanted = [&](const QString &field) { return asked.isEmpty() || asked.contains(field); };
    QJsonArray items;
    for (const QJsonValue &value : page.value(QStringLiteral("items")).toArray()) {
        QJsonObject item = value.toObject();
        // The row may have been narrowed by `fields` and lack "alert", so the flag is read from
        // the stored record. If that has gone in the meantime, the flag is false.
        const auto record = store.read(*target.schema, target.scope, item.value(QStringLiteral("id")).toInteger());
        if (wanted(QStringLiteral("alertPopup")))
            item.insert(QStringLiteral("alertPopup"), record ? record->value(QStringLiteral("alert")).toBool() : false);
        if (wanted(QStringLiteral("averageScore")))
            item.insert(QStringLiteral("averageScore"), average);
        // Translated where the list returned it, not added where it was left out.
        if (item.contains(QStringLiteral("userType")))
            item.insert(QStringLiteral("userType"), userTypeKey(item.value(QStringLiteral("userType"))));
        items.append(item);
    }
    page.insert(QStringLiteral("items"), items);
    Response answer = Response::json(page, response.status);
    return answer;
}

// A files list page with each file's stored type also as "fileType", the name the
// files tables read it by ("None" for a file that was never given a type).
Response withFileTypes(RequestContext &ctx, const RecordRoutes::Target &target, Response response)
{
    QJsonObject page = QJsonDocument::fromJson(response.body).object();
    if (response.status != 200 || !page.value(QStringLiteral("items")).isArray())
        return response;
    const RecordStore &store = RecordAccess::store(ctx);
    QJsonArray items;
    for (const QJsonValue &value : page.value(QStringLiteral("items")).toArray()) {
        QJsonObject item = value.toObject();
        QString type = item.value(QStringLiteral("type")).toString();
        // A row that carries its type needs no further read. One narrowed by `fields` does not,
        // and its type is fetched from the stored record.
        if (!item.contains(QStringLiteral("type"))) {
            const auto record = store.read(*target.schema, target.scope, item.value(QStringLiteral("id")).toInteger());
            type = record ? record->value(QStringLiteral("type")).toString() : QString();
        }
        // Added whatever `fields` asked for, unlike the extras of a comments page.
        item.insert(QStringLiteral("fileType"), type.isEmpty() ? QStringLiteral("None") : type);
        items.append(item);
    }
    page.insert(QStringLiteral("items"), items);
    return Response::json(page, response.status);
}

} // namespace

void AttachmentRoutes::declare(CollectionCatalogue &catalogue)
{
    // The three collections name no rights of their own; access is judged by the owner's right in
    // attachments(). The index on ownerTable and ownerId, repeated for files and photos, serves
    // the pair that a Target fixes in its scope.
    catalogue.declare(kComments).internal().rights({}).sort(QStringLiteral("id||DESC"))
        .fields(QStringLiteral("ownerTable ownerId comments score:int actionDate:date alert:bool date:datetime"
                               " createdDate:datetime createdById createdByName userType modifiedById modifiedByName"
                               " modifiedDate:datetime"))
        .index(QStringLiteral("ownerTable ownerId"));
    // In the computed name `t` is the file's own row. The two branches ask for different owner
    // tables, so at most one of them can match; for an order's file neither does and there is no
    // name.
    catalogue.declare(kFiles).internal().rights({}).sort(QStringLiteral("date||DESC"))
        .fields(QStringLiteral("ownerTable ownerId name comments expiration:date issued:date documentTypeId type"
                               " approved:bool date:datetime size:int contentType createdById createdByName"))
        // The name of who added the file under the name the file lists read.
        .sameAs(QStringLiteral("creatorName"), QStringLiteral("createdByName"))
        // The name of its type as the type is named now: a driver's among the drivers'
        // types, a company's among the companies'.
        .computed(QStringLiteral("documentTypeName"),
                  QStringLiteral("SELECT d.\"name\" FROM rec_driver_document_types d WHERE t.\"ownerTable\" = 'drivers'"
                                 " AND d.id = t.\"documentTypeId\" AND d.tenant_id = t.tenant_id"
                                 " UNION ALL SELECT c.\"name\" FROM rec_company_document_types c"
                                 " WHERE t.\"ownerTable\" = 'companies' AND c.id = t.\"documentTypeId\""
                                 " AND c.tenant_id = t.tenant_id"))
        .index(QStringLiteral("ownerTable ownerId"));
    catalogue.declare(kPhotos).internal().rights({}).sort(QStringLiteral("id"))
        .fields(QStringLiteral("ownerTable ownerId format comments date:datetime size:int createdById createdByName"))
        .index(QStringLiteral("ownerTable ownerId"));
}

// Gives a subquery to be placed in a query where the owner's table has the alias `t`. The newest
// comment is the one with the highest id. `ownerTable` goes into the SQL text as it is, so it has
// to be a name from the code, such as "orders", and not something a request sent.
QString AttachmentRoutes::lastCommentSql(const QString &ownerTable)
{
    return QStringLiteral("SELECT c.\"comments\" FROM rec_%1 c WHERE c.tenant_id = t.tenant_id AND c.\"ownerTable\" = '%2' "
                          "AND c.\"ownerId\" = t.id ORDER BY c.id DESC LIMIT 1")
        .arg(kComments, ownerTable);
}

void AttachmentRoutes::install(Router &router)
{
    // Reading and deleting work alike for the three kinds and are set up in this loop; creating
    // and changing differ and follow below. The lambdas copy `kind`, because the list it comes
    // from ends with the loop.
    for (const QString &kind : {kComments, kFiles, kPhotos}) {
        const QString base = QStringLiteral(":c/:id/") + kind;
        router.get(base, [kind](RequestContext &ctx) { return RecordRoutes::search(ctx, attachments(ctx, kind, false)); });
        router.get(base + QStringLiteral("/list"), [kind](RequestContext &ctx) {
            // The target is built once and used for the list and for its extras, so the right and
            // the owner are checked a single time.
            const RecordRoutes::Target target = attachments(ctx, kind, false);
            Response response = RecordRoutes::list(ctx, target);
            if (kind == kComments)
                return withCommentExtras(ctx, target, std::move(response));
            return kind == kFiles ? withFileTypes(ctx, target, std::move(response)) : response;
        });
        router.get(base + QStringLiteral("/list/search"),
                   [kind](RequestContext &ctx) { return RecordRoutes::search(ctx, attachments(ctx, kind, false)); });
        router.get(base + QStringLiteral("/:aid"), [kind](RequestContext &ctx) {
            return RecordRoutes::read(ctx, attachments(ctx, kind, false), ctx.idParam(QStringLiteral("aid")));
        });
        router.del(base + QStringLiteral("/:aid"), [kind](RequestContext &ctx) { return deleteAttachment(ctx, kind); });
    }

    // Creating is wrapped in idempotent() because a POST sent twice would otherwise add a second
    // comment.
    router.post(QStringLiteral(":c/:id/comments"), RecordAccess::idempotent([](RequestContext &ctx) {
        const RecordRoutes::Target target = attachments(ctx, kComments, true);
        QJsonObject body = namedBody(ctx, target, ctx.jsonObject());
        checkScore(body);
        const QString now = StoredTime::dateTimeText(ctx.server.clock.now());
        const QJsonObject created = author(ctx, QStringLiteral("created"));
        // Inserted over the body's own values, so a client cannot choose the author or the dates
        // of its comment.
        for (auto it = created.constBegin(); it != created.constEnd(); ++it)
            body.insert(it.key(), it.value());
        // Kept as the number in text form; userTypeKey() turns it into the key for list pages.
        body.insert(QStringLiteral("userType"), QString::number(ctx.session.userType));
        body.insert(QStringLiteral("date"), now);
        body.insert(QStringLiteral("createdDate"), now);
        RecordStore &store = RecordAccess::store(ctx);
        QJsonObject record = store.create(*target.schema, target.scope, body, RecordAccess::author(ctx));
        return Response::json(record);
    }));
    router.put(QStringLiteral(":c/:id/comments/:aid"), [](RequestContext &ctx) {
        const RecordRoutes::Target target = attachments(ctx, kComments, true);
        QJsonObject body = namedBody(ctx, target, ctx.jsonObject());
        checkScore(body);
        const qint64 id = ctx.idParam(QStringLiteral("aid"));
        checkAlertComment(ctx, target, id);
        // A client that sends the whole comment back includes these. They say who wrote it and
        // when, which an edit must leave alone.
        for (const QString &key : {QStringLiteral("createdById"), QStringLiteral("createdByName"),
                                   QStringLiteral("createdDate"), QStringLiteral("date")})
            body.remove(key);
        RecordStore &store = RecordAccess::store(ctx);
        const std::optional<QJsonObject> before = store.read(*target.schema, target.scope, id);
        if (!before)
            throw ApiError(404, QStringLiteral("There is no comment %1 here.").arg(id));
        // Must come before the modified fields are added: with them in it the body could not be
        // empty, and a save without changes would still be written.
        body = ownChanges(ctx, target, id, *before, body);
        // A save that changes nothing writes nothing, nor who changed it.
        if (body.isEmpty())
            return Response::json(*before);
        // The user's own changes are set aside for noteSaved(), without the modified fields the
        // server adds next.
        const QJsonObject changes = body;
        const QJsonObject modified = author(ctx, QStringLiteral("modified"));
        for (auto it = modified.constBegin(); it != modified.constEnd(); ++it)
            body.insert(it.key(), it.value());
        body.insert(QStringLiteral("modifiedDate"), StoredTime::dateTimeText(ctx.server.clock.now()));
        const QJsonObject record = store.update(*target.schema, target.scope, id, body, RecordAccess::author(ctx));
        ctx.server.saveBases->noteSaved(ctx.session.sessionId, *target.schema, id, changes, record);
        return Response::json(record);
    });
    router.get(QStringLiteral(":c/:id/comments-allert-popup"), [](RequestContext &ctx) { return alertComments(ctx); });
    // Takes no order id: the ids of the driver, co-driver, truck and trailer come in the query.
    router.get(QStringLiteral("orders/comments-allert-popup"), [](RequestContext &ctx) { return orderAlertComments(ctx); });

    // Uploads: the client posts to "<c>/<id>/files/" (the trailing slash is the same path).
    router.post(QStringLiteral(":c/:id/files"), RecordAccess::idempotent([](RequestContext &ctx) { return uploadFile(ctx); }));
    router.put(QStringLiteral(":c/:id/files/:aid"), [](RequestContext &ctx) { return replaceFile(ctx); });
    router.get(QStringLiteral(":c/:id/files/:aid/file"), [](RequestContext &ctx) {
        return serveContent(ctx, kFiles, QStringLiteral("file"));
    });
    router.post(QStringLiteral(":c/:id/photos"), RecordAccess::idempotent([](RequestContext &ctx) { return uploadPhoto(ctx); }));
    router.put(QStringLiteral(":c/:id/photos/:aid"), [](RequestContext &ctx) { return replacePhoto(ctx); });
    router.get(QStringLiteral(":c/:id/photos/:aid/photo"), [](RequestContext &ctx) {
        return serveContent(ctx, kPhotos, QStringLiteral("photo"));
    });
    router.get(QStringLiteral(":c/:id/photos/:aid/photoThumb"), [](RequestContext &ctx) {
        return serveContent(ctx, kPhotos, QStringLiteral("photoThumb"));
    });
}

Response AttachmentRoutes::uploadFile(RequestContext &ctx)
{
    const RecordRoutes::Target target = attachments(ctx, kFiles, true);
    const QList<MultipartPart> form = ctx.multipartParts();
    // Refers into `form`, which therefore has to stay a local variable until the contents are
    // stored.
    const MultipartPart &file = uploadedFile(form);
    const QString name = bareFileName(file.fileName);
    const QString contentType = contentTypeOf(name, file.data);

    QJsonObject body = newRecord(ctx, target, form);
    // Runs after newRecord() has brought the fields to their own names and before the server's
    // values are added.
    checkFileFields(ctx, target, body);
    // Name, size and content type are set last and replace what the form may have sent under these
    // names.
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("size"), qint64(file.data.size()));
    body.insert(QStringLiteral("contentType"), contentType);

    RecordStore &store = RecordAccess::store(ctx);
    QJsonObject record;
    // Record and contents are written together: if storing the bytes fails, the record is rolled
    // back and no entry without a file remains. The path can be built only inside, since it holds
    // the id that create() hands out.
    store.transaction([&] {
        record = store.create(*target.schema, target.scope, body, RecordAccess::author(ctx));
        storeContent(ctx, recordPath(target, kFiles, record.value(QStringLiteral("id")).toInteger()), QStringLiteral("file"),
                     name, contentType, file.data);
    });
    publish(ctx, FileChangedAction,
            {{QStringLiteral("url"), recordPath(target, kFiles, record.value(QStringLiteral("id")).toInteger())}});
    return Response::json(record);
}

// For code that has the bytes itself rather than an upload. With `rightChecked` the user's right
// is not asked again, but the owner must still exist; without it attachments() checks both. The
// empty-file and size checks of uploadedFile() are not made here, so the caller answers for the
// size.
QJsonObject AttachmentRoutes::addFile(RequestContext &ctx, const CollectionSchema &owner, qint64 ownerId,
                                      const QString &fileName, const QByteArray &data, bool rightChecked)
{
    if (rightChecked)
        RecordAccess::requireRecord(ctx, owner, ownerId);
    const RecordRoutes::Target target =
        rightChecked ? attachmentsOf(ctx, owner, ownerId, kFiles) : attachments(ctx, owner, ownerId, kFiles, true);
    const QString name = bareFileName(fileName);
    const QString contentType = contentTypeOf(name, data);
    // With an empty form the record starts with the date and the author alone, so there are no
    // client fields to check.
    QJsonObject body = newRecord(ctx, target, {});
    body.insert(QStringLiteral("name"), name);
    body.insert(QStringLiteral("size"), qint64(data.size()));
    body.insert(QStringLiteral("contentType"), contentType);
    RecordStore &store = RecordAccess::store(ctx);
    QJsonObject record;
    store.transaction([&] {
        record = store.create(*target.schema, target.scope, body, RecordAccess::author(ctx));
        storeContent(ctx, recordPath(target, kFiles, record.value(QStringLiteral("id")).toInteger()), QStringLiteral("file"),
                     name, contentType, data);
    });
    publish(ctx, FileChangedAction,
            {{QStringLiteral("url"), recordPath(target, kFiles, record.value(QStringLiteral("id")).toInteger())}});
    return record;
}

// Serves two kinds of request: a form with a file replaces the contents, and a JSON body changes
// fields of the record and leaves the contents alone.
Response AttachmentRoutes::replaceFile(RequestContext &ctx)
{
    const RecordRoutes::Target target = attachments(ctx, kFiles, true);
    const qint64 id = ctx.idParam(QStringLiteral("aid"));
    RecordStore &store = RecordAccess::store(ctx);
    const std::optional<QJsonObject> before = store.read(*target.schema, target.scope, id);
    if (!before)
        throw ApiError(404, QStringLiteral("There is no file %1 here.").arg(id));

    if (ctx.request.mediaType() != "multipart/form-data") {
        QJsonObject fields = namedBody(ctx, target, ctx.jsonObject());
        checkFileFields(ctx, target, fields);
        return updateFields(ctx, target, id, fields,
                            {QStringLiteral("name"), QStringLiteral("size"), QStringLiteral("contentType")});
    }

    const QList<MultipartPart> form = ctx.multipartParts();
    const MultipartPart &file = uploadedFile(form);
    // The file keeps the name it was first stored under; the new upload's name just helps to find
    // the content type. Replacing "bill.pdf" with "scan.png" leaves "bill.pdf", now with
    // image/png.
    const QString name = before->value(QStringLiteral("name")).toString();
    const QString contentType = contentTypeOf(bareFileName(file.fileName), file.data);
    QJsonObject body = namedBody(ctx, target, formFields(form));
    checkFileFields(ctx, target, body);
    // The comparison comes before size and content type are added. Those describe the new bytes
    // and must be written whatever the user read earlier.
    body = ownChanges(ctx, target, id, *before, body);
    body.insert(QStringLiteral("size"), qint64(file.data.size()));
    body.insert(QStringLiteral("contentType"), contentType);
    QJsonObject record;
    // In one transaction, so the size and type in the record cannot part from the bytes they
    // describe.
    store.transaction([&] {
        record = store.update(*target.schema, target.scope, id, body, RecordAccess::author(ctx));
        storeContent(ctx, recordPath(target, kFiles, id), QStringLiteral("file"), name, contentType, file.data);
    });
    ctx.server.saveBases->noteSaved(ctx.session.sessionId, *target.schema, id, body, record);
    publish(ctx, FileChangedAction, {{QStringLiteral("url"), recordPath(target, kFiles, id)}});
    return Response::json(record);
}

Response AttachmentRoutes::uploadPhoto(RequestContext &ctx)
{
    const RecordRoutes::Target target = attachments(ctx, kPhotos, true);
    const QList<MultipartPart> form = ctx.multipartParts();
    const MultipartPart &file = uploadedFile(form);
    // Checked before the answer is deferred, so an unsuitable upload is refused at once and takes
    // no pool thread.
    const QString format = photoFormat(file.data);

    QJsonObject body = newRecord(ctx, target, form);
    body.insert(QStringLiteral("format"), format);
    body.insert(QStringLiteral("size"), qint64(file.data.size()));

    // `file` refers into `form`, which is gone when this function returns, long before the
    // thumbnail is ready. Copying a QByteArray shares the bytes, so this costs little.
    const QByteArray data = file.data;
    // The caller's context does not outlive this call either, so the deferred part works on a copy
    // of its own, kept alive by the shared pointer.
    const auto request = std::make_shared<RequestContext>(ctx);
    return withThumbnail(data, [request, target, body, format, data](const QByteArray &thumbnail) {
        RequestContext &ctx = *request;
        // The record may have gone while the photo was decoded.
        RecordAccess::requireRecord(ctx, *target.parent, target.parentId);
        RecordStore &store = RecordAccess::store(ctx);
        QJsonObject record;
        // Three things stand or fall together here: the record, the photo and its thumbnail.
        store.transaction([&] {
            record = store.create(*target.schema, target.scope, body, RecordAccess::author(ctx));
            storePhoto(ctx, recordPath(target, kPhotos, record.value(QStringLiteral("id")).toInteger()), format, data,
                       thumbnail);
        });
        const qint64 id = record.value(QStringLiteral("id")).toInteger();
        publish(ctx, PhotoChangedAction,
                {{QStringLiteral("url"), recordPath(target, kPhotos, id)}, {QStringLiteral("id"), QString::number(id)}});
        return Response::json(record);
    });
}

Response AttachmentRoutes::replacePhoto(RequestContext &ctx)
{
    const RecordRoutes::Target target = attachments(ctx, kPhotos, true);
    const qint64 id = ctx.idParam(QStringLiteral("aid"));
    // Answers 404 before the upload is read and decoded. It does not replace the second test
    // further down.
    if (!RecordAccess::store(ctx).read(*target.schema, target.scope, id))
        throw ApiError(404, QStringLiteral("There is no photo %1 here.").arg(id));

    if (ctx.request.mediaType() != "multipart/form-data")
        return updateFields(ctx, target, id, ctx.jsonObject(), {QStringLiteral("format"), QStringLiteral("size")});

    const QList<MultipartPart> form = ctx.multipartParts();
    const MultipartPart &file = uploadedFile(form);
    const QString format = photoFormat(file.data);
    QJsonObject body = formFields(form);
    body.insert(QStringLiteral("format"), format);
    body.insert(QStringLiteral("size"), qint64(file.data.size()));

    const QByteArray data = file.data;
    const auto request = std::make_shared<RequestContext>(ctx);
    return withThumbnail(data, [request, target, id, body, format, data](const QByteArray &thumbnail) {
        RequestContext &ctx = *request;
        RecordStore &store = RecordAccess::store(ctx);
        // Other requests are served while the photo is decoded, and one of them may have deleted
        // this record.
        if (!store.read(*target.schema, target.scope, id))
            throw ApiError(404, QStringLiteral("There is no photo %1 here.").arg(id));
        QJsonObject record;
        const QString path = recordPath(target, kPhotos, id);
        // Photo and thumbnail are replaced in the same transaction as the record, so a failure
        // leaves the old pair in place.
        store.transaction([&] {
            record = store.update(*target.schema, target.scope, id, body, RecordAccess::author(ctx));
            storePhoto(ctx, path, format, data, thumbnail);
        });
        publish(ctx, PhotoChangedAction, {{QStringLiteral("url"), path}, {QStringLiteral("id"), QString::number(id)}});
        return Response::json(record);
    });
}

// Asks for no right and does not look whether the owner exists; both are up to the caller. It does
// publish the change, as the delete route does.
void AttachmentRoutes::removeFile(RequestContext &ctx, const CollectionSchema &owner, qint64 ownerId, qint64 fileId)
{
    const RecordRoutes::Target target = attachmentsOf(ctx, owner, ownerId, kFiles);
    removeAttachment(ctx, target, kFiles, fileId);
    publish(ctx, FileChangedAction, {{QStringLiteral("url"), recordPath(target, kFiles, fileId)}});
}

// Removes one by one through removeAttachment(), because deleting rows alone would leave their
// contents in the media store. No right is asked, alert comments are not held back and no events
// are published.
void AttachmentRoutes::removeAllOf(RequestContext &ctx, const CollectionSchema &owner, qint64 ownerId)
{
    RecordStore &store = RecordAccess::store(ctx);
    for (const QString &kind : {kComments, kFiles, kPhotos}) {
        const RecordRoutes::Target target = attachmentsOf(ctx, owner, ownerId, kind);
        ListRequest all;
        all.fields = {QStringLiteral("id")};
        // The list is complete before the first removal, so deleting while going through it skips
        // nothing.
        for (const QJsonValue &row : store.list(*target.schema, target.scope, all, false).items) {
            const qint64 id = row.toObject().value(QStringLiteral("id")).toInteger();
            removeAttachment(ctx, target, kind, id);
        }
    }
}

Response AttachmentRoutes::deleteAttachment(RequestContext &ctx, const QString &kind)
{
    const RecordRoutes::Target target = attachments(ctx, kind, true);
    const qint64 id = ctx.idParam(QStringLiteral("aid"));
    // Alert comments have a stricter rule than the right to change the owner's attachments, which
    // attachments() has already checked.
    if (kind == kComments)
        checkAlertComment(ctx, target, id);
    RecordStore &store = RecordAccess::store(ctx);
    const QString path = recordPath(target, kind, id);
    // The record and its contents go together or not at all.
    store.transaction([&] { removeAttachment(ctx, target, kind, id); });
    // Deleting a comment publishes nothing, as adding or changing one does not either.
    if (kind == kFiles)
        publish(ctx, FileChangedAction, {{QStringLiteral("url"), path}});
    else if (kind == kPhotos)
        publish(ctx, PhotoChangedAction, {{QStringLiteral("url"), path}, {QStringLiteral("id"), QString::number(id)}});
    return Response::json(QJsonObject{{QStringLiteral("id"), id}});
}

Response AttachmentRoutes::serveContent(RequestContext &ctx, const QString &kind, const QString &mediaKind)
{
    const RecordRoutes::Target target = attachments(ctx, kind, false);
    const qint64 id = ctx.idParam(QStringLiteral("aid"));
    // Looks the id up within the owner's scope before touching the media store, so a file is not
    // served under a record it does not belong to. chopped(1) makes the singular for the message:
    // "files" gives "file".
    if (!RecordAccess::store(ctx).exists(*target.schema, target.scope, id))
        throw ApiError(404, QStringLiteral("There is no %1 %2 here.").arg(kind.chopped(1)).arg(id));
    // Served only from the server's own store, by the record's path.
    ctx.params.insert(QStringLiteral("record"), recordPath(target, kind, id));
    return MediaRoutes::serve(ctx, mediaKind);
}

// Answers a bare array that holds the text of the comments alone, under the key "Comments" with a
// capital C, unlike the field it is read from. Without alert comments the array is empty.
Response AttachmentRoutes::alertComments(RequestContext &ctx)
{
    const RecordRoutes::Target target = attachments(ctx, kComments, false);
    ListRequest request;
    request.search = QStringLiteral("{\"alert\":{\"$eq\":true}}");
    request.sort = {{QStringLiteral("id"), false}};
    const QJsonArray items = RecordAccess::store(ctx).list(*target.schema, target.scope, request, false).items;
    QJsonArray reply;
    for (const QJsonValue &item : items)
        reply.append(QJsonObject{{QStringLiteral("Comments"), item.toObject().value(QStringLiteral("comments"))}});
    return Response::json(reply);
}

Response AttachmentRoutes::orderAlertComments(RequestContext &ctx)
{
    RecordStore &store = RecordAccess::store(ctx);
    const CollectionCatalogue &catalogue = store.catalogue();
    const CollectionSchema *comments = catalogue.find(kComments);
    const QUrlQuery query = ctx.request.query();
    // The key in the reply, the query parameter and the collection to look in. Driver and
    // co-driver are both looked up among the drivers.
    const QList<QPair<QString, QPair<QString, QString>>> assets{
        {QStringLiteral("driver"), {QStringLiteral("driverId"), QStringLiteral("drivers")}},
        {QStringLiteral("coDriver"), {QStringLiteral("coDriverId"), QStringLiteral("drivers")}},
        {QStringLiteral("truck"), {QStringLiteral("truckId"), QStringLiteral("trucks")}},
        {QStringLiteral("trailer"), {QStringLiteral("trailerId"), QStringLiteral("trailers")}},
    };
    QJsonObject reply;
    for (const auto &[key, source] : assets) {
        QJsonArray list;
        const QString text = query.queryItemValue(source.first).trimmed();
        bool ok = true;
        // Empty text stands for no asset and gives 0, which is skipped below; "abc" or "-3" is
        // refused with 400.
        const qint64 id = text.isEmpty() ? 0 : text.toLongLong(&ok);
        if (!ok || id < 0)
            throw ApiError(400, QStringLiteral("\"%1\" must be a whole number.").arg(source.first));
        const CollectionSchema *owner = catalogue.find(source.second);
        // A missing right leaves this one list empty instead of refusing the request, so a user
        // who may see trucks but not drivers still gets the trucks' alerts.
        if (id > 0 && owner && RightsGuard::holds(ctx.session, RightsGuard::attachmentKey(*owner, false))) {
            // The scope is built by hand because the owner comes from the query, not the path. The
            // owner's existence is not checked, so an unknown id gives an empty list and not a
            // 404.
            RecordScope scope = RecordAccess::scope(ctx);
            scope.fixed = {{kOwnerTable, owner->path()}, {kOwnerId, id}};
            ListRequest request;
            request.search = QStringLiteral("{\"alert\":{\"$eq\":true}}");
            request.sort = {{QStringLiteral("id"), false}};
            for (const QJsonValue &item : store.list(*comments, scope, request, false).items)
                list.append(QJsonObject{{QStringLiteral("Comments"), item.toObject().value(QStringLiteral("comments"))}});
        }
        // Inserted even when empty, so the reply has its four keys in any case: ?driverId=5 gives
        // the driver's alerts and three empty arrays.
        reply.insert(key, list);
    }
    return Response::json(reply);
}

} // namespace standin
