#pragma once

#include "server/http/response.h"

#include <QDate>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

namespace standin {

class ImportKind;
class RequestContext;
class Router;

// The import service of every declared import kind:
//   POST "<kind>/parse": a multipart "file" (and the field "provider") read into
//     rows of the kind's keys, stored nowhere;
//   GET "<kind>/parse-template": a workbook holding the kind's header row;
//   POST "<kind>/bulk[?provider=]": rows stored in the kind's collection, the
//     request checked whole first, then written in one transaction, rows equal to
//     a stored one by the natural key skipped, changed ones updated.
// Each needs the import right of the kind's collection. The bulk route takes the
// place of the collection's generic one.
class ImportRoutes
{
public:
    // At most this many data rows are read from one file.
    static constexpr qsizetype kMaxRows = 100000;

    static void install(Router &router);
    // Forgets the rows the chunks of every upload carried (a reset of the data).
    static void clearUploads();

    // The rows of a file's records (header first) as the parse route answers them:
    // the JSON text of an array of objects, each with its "rowNumber", the row of the
    // file it was read from (fileRows[r] for records[r]; r + 1 where fileRows is
    // empty). Throws ApiError(400) naming the row and column of a value that does not
    // fit. Two-digit years are read against today (the zone's today when invalid).
    static QByteArray rowsJson(const ImportKind &kind, const QList<QStringList> &records, const QString &provider,
                               const QTimeZone &zone, const QList<qsizetype> &fileRows = {}, QDate today = {});
    // A date and time of a file in the zone, as ISO 8601 text with its offset;
    // empty when the text is none ("01/31/2026 14:05", "2026-01-31 14:05:00", ...).
    // A two-digit year ("1/31/26") takes the century that puts it within the 80
    // years before and the 20 after today's year; with `past`, a date after today
    // takes the century before.
    static QString dateTimeText(QStringView text, const QTimeZone &zone, QDate today = {}, bool past = false);

    // The parse route of a path; also reached through a route that shares its path
    // ("customers/parse" takes a JSON look-up too) when the body is a multipart form.
    static Response parse(RequestContext &ctx, const QString &path);
    static bool isMultipart(const RequestContext &ctx);

private:
    static Response bulk(RequestContext &ctx, const QString &path);
    static Response parseTemplate(RequestContext &ctx, const QString &path);
};

} // namespace standin
