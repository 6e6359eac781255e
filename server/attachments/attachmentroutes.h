#pragma once

#include "server/http/response.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace standin {

class CollectionCatalogue;
class CollectionSchema;
class RequestContext;
class Router;

// Comments, files and photos of any record <c>/<id>:
//   "<c>/<id>/comments" (GET, POST), ".../list", ".../list/search",
//   "<c>/<id>/comments/<cid>" (GET, PUT, DELETE), "<c>/<id>/comments-allert-popup",
//   "orders/comments-allert-popup" (the alert comments of an order's assets);
//   "<c>/<id>/files" (GET, multipart POST, also with a trailing slash), lists,
//   "<c>/<id>/files/<fid>" (GET; PUT as JSON changes the record, as multipart
//   the content; DELETE), "<c>/<id>/files/<fid>/file" (GET, HEAD);
//   "<c>/<id>/photos" likewise, with "<pid>/photo" and "<pid>/photoThumb".
// Reading needs the owner's view right, changing its edit right. A comment's
// "score" is 0 to 10; an alert comment is changed or deleted only by an
// administrator, its author or a staff token. A changed file
// is announced with event 1140, a changed photo with 1141. The contents live in
// the media store under the record's path; stored names are bare file names.
class AttachmentRoutes
{
public:
    static constexpr qint64 MaxFileBytes = 26214400;
    static constexpr int FileChangedAction = 1140;
    static constexpr int PhotoChangedAction = 1141;

    // The internal collections "comments", "files" and "photos".
    static void declare(CollectionCatalogue &catalogue);
    static void install(Router &router);

    // A bare, harmless file name from what a client sent ("C:\a\b.pdf" -> "b.pdf").
    static QString bareFileName(const QString &name);
    // Files `data` as `fileName` among the files of record `ownerId` of `owner`,
    // as an upload by the caller would (the owner's attachment edit right, unless
    // `rightChecked`: the caller holds the right the file is made with; the record
    // must exist); the new file's record.
    static QJsonObject addFile(RequestContext &ctx, const CollectionSchema &owner, qint64 ownerId,
                               const QString &fileName, const QByteArray &data, bool rightChecked = false);
    // Removes the file `fileId` of record `ownerId` of `owner` with its content,
    // inside the caller's transaction, and announces it as a changed file.
    static void removeFile(RequestContext &ctx, const CollectionSchema &owner, qint64 ownerId, qint64 fileId);
    // Removes the comments, files and photos of record `ownerId` of `owner` with
    // their contents, inside the caller's transaction (the record goes with them).
    static void removeAllOf(RequestContext &ctx, const CollectionSchema &owner, qint64 ownerId);

private:
    static Response uploadFile(RequestContext &ctx);
    static Response replaceFile(RequestContext &ctx);
    static Response deleteAttachment(RequestContext &ctx, const QString &kind);
    static Response uploadPhoto(RequestContext &ctx);
    static Response replacePhoto(RequestContext &ctx);
    static Response serveContent(RequestContext &ctx, const QString &kind, const QString &mediaKind);
    static Response alertComments(RequestContext &ctx);
    static Response orderAlertComments(RequestContext &ctx);
};

} // namespace standin
